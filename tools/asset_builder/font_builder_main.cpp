// Placeholder until this builder is written.
int main() { return 0; }
