# Qt's resource compiler writes each file's modification time into its output,
# and every checkout gives its files new times: the same resources compiled to
# different sources in every clone, which missed ccache and the data cache (whose
# key covers the writers' sources, the libraries' resources among them). rcc
# takes a fixed date from QT_RCC_SOURCE_DATE_OVERRIDE; Qt6::rcc is pointed at a
# small wrapper that sets it.
if(TARGET Qt6::rcc)
  get_target_property(quorvel_rcc_reel Qt6::rcc LOCATION)
  set(quorvel_rcc "${CMAKE_BINARY_DIR}/outils/rcc")
  if(NOT quorvel_rcc_reel STREQUAL quorvel_rcc)
    file(CONFIGURE OUTPUT "${quorvel_rcc}"
         CONTENT "#!/bin/sh\nQT_RCC_SOURCE_DATE_OVERRIDE=1 exec \"@quorvel_rcc_reel@\" \"$@\"\n" @ONLY)
    file(CHMOD "${quorvel_rcc}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
    get_target_property(configurations Qt6::rcc IMPORTED_CONFIGURATIONS)
    set_property(TARGET Qt6::rcc PROPERTY IMPORTED_LOCATION "${quorvel_rcc}")
    foreach(c IN LISTS configurations ITEMS NONE DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
      set_property(TARGET Qt6::rcc PROPERTY IMPORTED_LOCATION_${c} "${quorvel_rcc}")
    endforeach()
  endif()
endif()
