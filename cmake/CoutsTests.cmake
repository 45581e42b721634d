# The order of the tests on a first run. CTest starts the tests of higher COST
# first, and after a run it orders them by the times it measured
# (Testing/Temporary/CTestCostData.txt). A fresh tree has no such times and
# would start the tests in the order they are declared, so that a long program
# declared late (the main program's, the modules' end-to-end tests) starts last
# and the run waits for it alone on a two-core machine. QUORVEL_COUTS_TESTS names
# the long tests with their time in seconds in a sanitized tree; the others keep
# COST 0 and fill the gaps.
#
# quorvel_couts_tests() sets them on the tests of the current folder, once the
# folder is read (CTest's properties can only be set in the folder that declares
# the test); the helpers that declare tests or data steps call it.
include_guard(GLOBAL)

# Measured in a sanitized tree, ctest -j4, on a loaded 15-core machine; tests
# under 15 s are left out.
set(QUORVEL_COUTS_TESTS
  # The parts of the two longest programs, measured at a lighter load and scaled
  # to the table's (the whole programs took 838 and 636 s).
  modules_bout_en_bout_tests_1=280
  modules_bout_en_bout_tests_2=280
  modules_bout_en_bout_tests_3=280
  textfilters_converters_tests_1=130
  textfilters_converters_tests_2=110
  textfilters_converters_tests_3=90
  netkit_viewer_tests=285
  quorvel_preferences_tests_1=80
  quorvel_preferences_tests_2=85
  quorvel_preferences_tests_3=105
  quorvel_bout_en_bout_tests=237
  modules_langue_regles_tests=170
  parlance_persodicts_tests=167
  quorvel_noyau_tests=164
  appcore_connector_tests=148
  setupkit_phases_tests=60
  quorvel_coquille_tests=137
  modules_langue_module_tests=132
  modules_langue_recherche_tests=290
  corekit_lexicon_tests=112
  parlance_models_tests=100
  parlance_prisms_tests=89
  parlance_corrector_tests=83
  parlance_combinations_tests=80
  modules_common_lexique_tests=73
  compile_mots_debian_french=59
  modules_fr_grammaire_tests=59
  corekit_strings_tests=56
  quorvel_impression_web_tests=55
  corekit_markup_tests=54
  modules_langue_analyse_tests=54
  extraction_tests=50
  modules_langue_dicoperso_tests=49
  parlance_catalogue_tests=47
  parlance_forms_tests=45
  quorvel_works_tests=148
  quorvel_vue_ouvrage_tests=25
  compile_mots_debian_american-english=37
  corekit_platform_tests=34
  corekit_settings_tests=34
  parlance_personal_tests=34
  parlance_results_tests=33
  parlance_readers_tests=30
  combinaisons_tables_en=26
  parlance_text_tests=23
  quorvel_reel_tests=22
  corekit_canal_tests=21
  quorvel_detections_tests=20
  modules_langue_lexical_tests=19
  parlance_lexical_tests=17
  combinaisons_tables_fr=16
)

function(_quorvel_couts_tests_dossier)
  get_directory_property(tests TESTS)
  foreach(paire IN LISTS QUORVEL_COUTS_TESTS)
    string(REPLACE "=" ";" paire "${paire}")
    list(GET paire 0 nom)
    list(GET paire 1 cout)
    if("${nom}" IN_LIST tests)
      set_tests_properties("${nom}" PROPERTIES COST "${cout}")
    endif()
  endforeach()
  if(COMMAND _quorvel_maisons_tests_dossier)
    _quorvel_maisons_tests_dossier()
  endif()
endfunction()

function(quorvel_couts_tests)
  # Every folder that declares tests comes through here: its tests also get
  # folders of their own (MaisonsEssais.cmake), in the deferred call below.
  if(COMMAND quorvel_maisons_tests)
    quorvel_maisons_tests()
  endif()
  get_directory_property(deja QUORVEL_COUTS_TESTS_DIFFERES)
  if(deja)
    return()
  endif()
  set_directory_properties(PROPERTIES QUORVEL_COUTS_TESTS_DIFFERES ON)
  cmake_language(DEFER CALL _quorvel_couts_tests_dossier)
endfunction()
