// The shipped sector maps DH1_1.MAP .. DH5_5.MAP: their printed form and the world they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "core/sector.h"
#include "sector/sector_map.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string map_name(int column, int row) {
  return dh::Sector{column, row}.file_name();
}

// Splits strictly at CR LF. A file that ends in CR LF gives no extra empty line, because start
// then equals the size and the loop stops. A last line without its CR LF gets a marker added,
// which makes it longer than the three characters a cell line may have, so the form test reports
// it. A bare LF stays inside its line and shows up there in the same way.
std::vector<std::string> crlf_lines(const fs::path& file) {
  const std::string text = dh::test::read_file(file);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The 25 sectors as the game reads them, by [column][row] from 1.
class ShippedMaps : public testing::Test {
 protected:
  // The maps are read by bare name, so this depends on the working directory that dir has
  // prepared. Members are constructed before SetUp runs, which gives the right order.
  void SetUp() override {
    for (int c = 1; c <= 5; ++c) {
      for (int r = 1; r <= 5; ++r) sectors[c][r] = dh::read_sector_map(map_name(c, r));
    }
  }

  dh::test::TempWorkDir dir{true};
  // Six by six, so that columns and rows can be used as indexes from 1 to 5. The entries at index
  // 0 stay value-initialised and stand for no sector.
  std::array<std::array<dh::SectorMap, 6>, 6> sectors{};
};

// Adds the result of the comparison, 0 or 1, for each cell.
int count(const dh::SectorMap& map, int kind) {
  int n = 0;
  for (std::int16_t cell : map.cells) n += cell == kind;
  return n;
}

TEST(ShippedMapFiles, AreInTheMapMakersPrintedForm) {
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 5; ++r) {
      const fs::path file = dh::test::data_dir() / map_name(c, r);
      ASSERT_TRUE(fs::exists(file)) << file;
      const std::vector<std::string> lines = crlf_lines(file);
      // One heading line and 100 cell lines, one cell to a line. This has to be an ASSERT because
      // lines[0] is read next.
      ASSERT_EQ(lines.size(), 101u) << file;
      // Searching backwards from position 0 can match at the very start and nowhere else, so this
      // is a starts-with test. Whatever follows the prefix on the heading line is left free.
      EXPECT_EQ(lines[0].rfind(std::string(19, '-') + "drifthaul version 1 map maker : ", 0), 0u)
          << lines[0];
      for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The length is tested first, so the indexes after it are not evaluated for a shorter
        // line.
        EXPECT_TRUE(line.size() == 3 && line[0] == ' ' && line[1] >= '0' && line[1] <= '7' &&
                    line[2] == ' ')
            << file << " line " << i + 1 << ": \"" << line << "\"";
      }
    }
  }
}

TEST_F(ShippedMaps, GameReadsTheSameValuesAsThePrintedLines) {
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 5; ++r) {
      const std::vector<std::string> lines = crlf_lines(map_name(c, r));
      for (int i = 0; i < 100; ++i) {
        // Cell i stands on line i + 1, below the heading, and its digit is the middle character: "
        // 7 " gives 7.
        EXPECT_EQ(sectors[c][r].cells[i], lines[i + 1][1] - '0') << map_name(c, r) << " " << i;
      }
    }
  }
}

// A jump keeps column and row, so every cell must have a non-blank cell beside it.
TEST_F(ShippedMaps, NoCellLeavesAnArrivingShipStranded) {
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 5; ++r) {
      const dh::SectorMap& map = sectors[c][r];
      for (int y = 1; y <= 10; ++y) {
        for (int x = 1; x <= 10; ++x) {
          bool reachable = false;
          // The block is cut off at the edge of the map: for (1, 1) it is columns 1 to 2 and rows
          // 1 to 2. It includes (x, y) itself, so a non-blank cell passes without any neighbour.
          for (int yy = std::max(1, y - 1); yy <= std::min(10, y + 1); ++yy) {
            for (int xx = std::max(1, x - 1); xx <= std::min(10, x + 1); ++xx) {
              reachable = reachable || map.at(xx, yy) != dh::kBlank;
            }
          }
          EXPECT_TRUE(reachable) << map_name(c, r) << " column " << x << " row " << y;
        }
      }
    }
  }
}

// With the starting engine (range 1), every non-blank cell must be reachable from every
// other one, so a station (fuel, food) and a moonbase (power for the next jump) are always
// within reach.
TEST_F(ShippedMaps, EverySectorHasFuelAndPowerWithinReachOfTheStartingEngine) {
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 5; ++r) {
      const dh::SectorMap& map = sectors[c][r];
      EXPECT_GE(count(map, dh::kSpaceStation), 1) << map_name(c, r);
      EXPECT_GE(count(map, dh::kMoonbase), 1) << map_name(c, r);
      // A flood fill over the cell indexes 0 to 99. It starts at one non-blank cell, spreads to
      // the eight neighbours, and counts what it reaches.
      std::array<bool, 100> seen{};
      std::deque<int> queue;
      // Stops at the first non-blank cell, since the queue is then no longer empty. Which cell
      // starts the fill doesn't matter: in a connected map any of them reaches all the others.
      for (int i = 0; i < 100 && queue.empty(); ++i) {
        if (map.cells[i] == dh::kBlank) continue;
        queue.push_back(i);
        seen[i] = true;
      }
      int reached = 0;
      while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        ++reached;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            // Here columns and rows count from 0: index 37 is column 7, row 3. The range check
            // must come before j is computed, or a step right from index 39 would land on index
            // 40, at the far side of the next row.
            const int x = i % 10 + dx, y = i / 10 + dy;
            if (x < 0 || x > 9 || y < 0 || y > 9) continue;
            const int j = y * 10 + x;
            if (seen[j] || map.cells[j] == dh::kBlank) continue;
            // Marked when queued rather than when taken out, so a cell with several reached
            // neighbours enters the queue once and is counted once.
            seen[j] = true;
            queue.push_back(j);
          }
        }
      }
      // A map with 30 blanks must reach 70 cells. A smaller number means that some non-blank cells
      // lie in a part cut off from the first one.
      EXPECT_EQ(reached, 100 - count(map, dh::kBlank)) << map_name(c, r) << " is split";
    }
  }
}

// Whether a cell of the kind lies within `moves` king moves of (x, y).
bool kind_within(const dh::SectorMap& map, int x, int y, int moves, int kind) {
  // King moves make the range a square: from (5, 5) two moves cover columns 3 to 7 and rows 3 to
  // 7, cut off at the map edge. The cell (x, y) counts too, and blanks on the way are not
  // considered.
  for (int yy = std::max(1, y - moves); yy <= std::min(10, y + moves); ++yy) {
    for (int xx = std::max(1, x - moves); xx <= std::min(10, x + moves); ++xx) {
      if (map.at(xx, yy) == kind) return true;
    }
  }
  return false;
}

// A new game begins in sector 3, 3 at column 5, row 5, so the distances are measured from there.
TEST_F(ShippedMaps, StartSectorWelcomesANewShip) {
  const dh::SectorMap& home = sectors[3][3];
  EXPECT_TRUE(kind_within(home, 5, 5, 1, dh::kSpaceStation));
  EXPECT_TRUE(kind_within(home, 5, 5, 1, dh::kSmallRocks));
  EXPECT_TRUE(kind_within(home, 5, 5, 2, dh::kMoonbase));
  EXPECT_TRUE(kind_within(home, 5, 5, 2, dh::kPlanet));
}

// Sectors that differ in little but their name give no reason to travel.
TEST_F(ShippedMaps, NoTwoSectorsShareMoreThan60Cells) {
  for (int a = 0; a < 25; ++a) {
    // Starting b after a compares each of the 300 pairs once and never a sector with itself.
    for (int b = a + 1; b < 25; ++b) {
      // Numbers 0 to 24 are turned into column and row: 7 gives column 2, row 3.
      const dh::SectorMap& one = sectors[a / 5 + 1][a % 5 + 1];
      const dh::SectorMap& other = sectors[b / 5 + 1][b % 5 + 1];
      int same = 0;
      // Counts equal values at equal positions, so blanks that coincide count as shared cells too.
      for (int i = 0; i < 100; ++i) same += one.cells[i] == other.cells[i];
      EXPECT_LE(same, 60) << map_name(a / 5 + 1, a % 5 + 1) << " and "
                          << map_name(b / 5 + 1, b % 5 + 1);
    }
  }
}

// Planets are the only shops for equipment: one jump (left, right, up, down) at most.
TEST_F(ShippedMaps, EverySectorHasAPlanetWithinOneJump) {
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 5; ++r) {
      int planets = count(sectors[c][r], dh::kPlanet);
      // The four conditions keep the neighbours within 1 to 5. Index 6 would lie outside the
      // array, and index 0 holds no sector. The corner 1, 1 therefore looks at itself, 2, 1 and 1,
      // 2.
      if (c > 1) planets += count(sectors[c - 1][r], dh::kPlanet);
      if (c < 5) planets += count(sectors[c + 1][r], dh::kPlanet);
      if (r > 1) planets += count(sectors[c][r - 1], dh::kPlanet);
      if (r < 5) planets += count(sectors[c][r + 1], dh::kPlanet);
      EXPECT_GE(planets, 1) << map_name(c, r);
    }
  }
}

// Home is a safe start with small ore only; the large rocks and the bosses are found one to three
// jumps out, each with a station or a moonbase near it to sell and mend at on the way.
TEST_F(ShippedMaps, HomeIsModestAndTheRicherKindsLieOneToThreeJumpsOut) {
  const dh::SectorMap& home = sectors[3][3];
  EXPECT_EQ(count(home, dh::kLargeRocks), 0);
  EXPECT_EQ(count(home, dh::kBoss), 0);
  EXPECT_GE(count(home, dh::kSmallRocks), 1);
  int nearest_large = 99, nearest_boss = 99;
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 5; ++r) {
      const dh::SectorMap& map = sectors[c][r];
      const int jumps = std::abs(c - 3) + std::abs(r - 3);
      if (count(map, dh::kLargeRocks) > 0) nearest_large = std::min(nearest_large, jumps);
      if (count(map, dh::kBoss) > 0) nearest_boss = std::min(nearest_boss, jumps);
      for (int y = 1; y <= 10; ++y) {
        for (int x = 1; x <= 10; ++x) {
          if (map.at(x, y) != dh::kLargeRocks) continue;
          EXPECT_TRUE(kind_within(map, x, y, 2, dh::kSpaceStation) ||
                      kind_within(map, x, y, 2, dh::kMoonbase))
              << map_name(c, r) << " large rocks at column " << x << ", row " << y;
        }
      }
    }
  }
  EXPECT_EQ(nearest_large, 1);
  EXPECT_GE(nearest_boss, 1);
  EXPECT_LE(nearest_boss, 3);
}

TEST_F(ShippedMaps, DangersAreFewAndEveryBossHasABaseBesideIt) {
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 5; ++r) {
      const dh::SectorMap& map = sectors[c][r];
      EXPECT_LE(count(map, dh::kLargeRocks), 3) << map_name(c, r);
      EXPECT_LE(count(map, dh::kBoss), 2) << map_name(c, r);
      EXPECT_LE(count(map, dh::kBlank), 35) << map_name(c, r);
      for (int y = 1; y <= 10; ++y) {
        for (int x = 1; x <= 10; ++x) {
          if (map.at(x, y) != dh::kBoss) continue;
          // A distance of 1 takes in the diagonal neighbours, so a base at any of the eight cells
          // around the boss will do.
          EXPECT_TRUE(kind_within(map, x, y, 1, dh::kSpaceStation) ||
                      kind_within(map, x, y, 1, dh::kMoonbase))
              << map_name(c, r) << " boss at column " << x << ", row " << y;
        }
      }
    }
  }
}

TEST_F(ShippedMaps, BossesWaitOnlyInTheOuterSectorsAndPlanetsAreSpread) {
  int boss_sectors = 0, planet_sectors = 0;
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 5; ++r) {
      // The inner sectors are the three by three block around the start, columns and rows 2 to 4.
      const bool inner = c >= 2 && c <= 4 && r >= 2 && r <= 4;
      const int bosses = count(sectors[c][r], dh::kBoss);
      if (inner) {
        EXPECT_EQ(bosses, 0) << map_name(c, r);
      }
      // Adds 0 or 1 per sector, so two bosses in one sector still count as one boss sector.
      boss_sectors += bosses > 0;
      planet_sectors += count(sectors[c][r], dh::kPlanet) > 0;
    }
  }
  EXPECT_GE(boss_sectors, 2);
  EXPECT_GE(planet_sectors, 5);
  EXPECT_GE(count(sectors[3][3], dh::kPlanet), 1) << "the start sector has a market for gear";
}

TEST(TextDataBuilder, RejectsAMapThatStrandsAShip) {
  dh::test::TempWorkDir dir;
  fs::copy(dh::test::source_dir() / "assets", "assets", fs::copy_options::recursive);
  fs::create_directories("out");
  std::string map;
  for (int row = 1; row <= 10; ++row)
    map += row == 8 ? "1 1 1 1 1 1 1 1 1 1\n" : "1 0 0 0 0 0 0 0 0 1\n";
  dh::test::write_file("assets/maps/DH2_2.txt", map);
  const fs::path builder = fs::path(DH_BINARY_DIR) / "tools" / "asset_builder" /
                           ("text_data_builder" + dh::test::kProgramSuffix);
  EXPECT_NE(
      dh::test::run_program(builder, {"assets", "out"}, "errors.txt", dh::test::Captured::errors),
      0);
  const std::string message = dh::test::read_file("errors.txt");
  EXPECT_NE(message.find("DH2_2: a ship arriving at column 3, row 1"), std::string::npos)
      << message;
}

}  // namespace
