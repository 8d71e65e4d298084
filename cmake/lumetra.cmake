# The kinds of target that the project has. Each takes its sources from its own folder and the folders
# below, and shows other targets nothing but its include/ folder.

function(_lumetra_sources target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.rc *.def)
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PUBLIC include PRIVATE .)
endfunction()

# Declarations without code.
function(lumetra_headers target)
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE include)
  target_link_libraries(${target} INTERFACE ${ARGN})
endfunction()

# Code that is built into each library that uses it.
function(lumetra_static target)
  add_library(${target} STATIC)
  _lumetra_sources(${target})
endfunction()

# The part of `library` that needs none of its windows, frames or resources, as code that the library and its tests
# both link: the named folders and files of the library's folder, which the library then leaves to it. Whoever links it
# includes the library's headers as the library itself does.
function(lumetra_logic target library)
  foreach(part ${ARGN})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${part})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${part}/*.cpp)
    else()
      set(found ${CMAKE_CURRENT_SOURCE_DIR}/${part})
    endif()
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} include)
  get_target_property(own ${library} SOURCES)
  list(REMOVE_ITEM own ${sources})
  set_target_properties(${library} PROPERTIES SOURCES "${own}")
  target_link_libraries(${library} PRIVATE ${target})
endfunction()

# A library that a host may load and free again and again. The toolchain's own thread layer would keep a thread-local
# slot at every load, and abort the host once a thousand or so are gone: ours takes its place, and so does its entry
# point, which leaves a process that is ending without running the library's destructors.
function(lumetra_unloadable target)
  target_link_libraries(${target} PRIVATE runtime)
  target_link_directories(${target} PRIVATE $<TARGET_FILE_DIR:runtime>)
  target_link_options(${target} PRIVATE -Wl,--entry,_LibraryEntry@12)
endfunction()

# A library that ships as `file`, with its version resource.
function(lumetra_shipped target file description)
  add_library(${target} SHARED)
  _lumetra_sources(${target})
  get_filename_component(stem ${file} NAME_WE)
  get_filename_component(suffix ${file} EXT)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${stem} SUFFIX ${suffix})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in version.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/version.rc)
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-s>)
  lumetra_unloadable(${target})
  install(TARGETS ${target} RUNTIME DESTINATION .)
  add_dependencies(product ${target})
endfunction()
add_custom_target(product)

# Draws a library's bitmaps, icons and cursors into its resources. Debian's Python is the one that has Pillow.
function(lumetra_pictures target)
  set(art ${CMAKE_SOURCE_DIR}/art)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/pictures)
  add_custom_command(OUTPUT ${folder}/pictures.rc
                     COMMAND /usr/bin/python3 -B ${art}/pictures.py ${target} ${folder}
                     DEPENDS ${art}/pictures.py ${art}/canvas.py ${art}/sprites.txt)
  target_sources(${target} PRIVATE ${folder}/pictures.rc)
endfunction()

# A test program made of the folder's own *.cpp files. Each test runs in a process of its own.
function(lumetra_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "LINKS;LOADS")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 180)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE test_support ${arg_LINKS})
  if(arg_LOADS)
    add_dependencies(${target} ${arg_LOADS})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS ${target})
endfunction()
