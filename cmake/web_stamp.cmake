# Writes a page of the site with @DH_SITE_VERSION@ replaced by a digest of the files it loads
# (and @DH_SITE_FILES@ by their list, for the service worker),
# so that a browser never runs a page's script against another version's program or data
# from its cache. cmake -DPAGE=source.html -DOUT=site/page.html -DSITE=site -P web_stamp.cmake
# A program's page also fills in its program, title and help text: -DPROGRAM= -DTITLE= -DHELP=.
set(digests "")
file(GLOB loaded RELATIVE ${SITE} ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.data ${SITE}/*.css
     ${SITE}/*.png)
list(REMOVE_ITEM loaded sw.js)
list(SORT loaded)
foreach(name IN LISTS loaded)
  file(MD5 ${SITE}/${name} digest)
  string(APPEND digests ${name} ${digest})
endforeach()
string(MD5 version "${digests}")
string(SUBSTRING ${version} 0 12 version)
file(READ ${PAGE} text)
string(REPLACE "@DH_SITE_VERSION@" ${version} text "${text}")
# The service worker's list: the pages by their names, the files they load by their versioned
# names.
set(files "\"./\", \"index.html\", \"game.html\", \"mapmaker.html\"")
string(APPEND files ", \"manifest.webmanifest?v=${version}\"")
foreach(name IN LISTS loaded)
  string(APPEND files ", \"${name}?v=${version}\"")
endforeach()
string(REPLACE "@DH_SITE_FILES@" "${files}" text "${text}")
if(DEFINED PROGRAM)
  string(REPLACE "@DH_PROGRAM@" "${PROGRAM}" text "${text}")
  string(REPLACE "@DH_TITLE@" "${TITLE}" text "${text}")
  string(REPLACE "@DH_HELP@" "${HELP}" text "${text}")
endif()
file(WRITE ${OUT}.part "${text}")
file(RENAME ${OUT}.part ${OUT})
