# The test files that compile together, by test program: each quoted list is one
# unity batch (files separated by spaces). Written by scripts/lots_tests.py;
# a file in no batch compiles alone.
set(QUORVEL_LOTS_appcore_connector_tests
  "libappcore/tests/connector/CommandesJsonTest.cpp libappcore/tests/connector/ConnexionComposantTest.cpp libappcore/tests/connector/DossiersInstallationTest.cpp libappcore/tests/connector/RequetesTest.cpp libappcore/tests/connector/RoutinesVersionsTest.cpp libappcore/tests/connector/VigimelVorlinkTest.cpp libappcore/tests/connector/main.cpp"
)
set(QUORVEL_LOTS_corekit_canal_tests
  "libcorekit/tests/canal/CanalAideTest.cpp libcorekit/tests/canal/TramesCanalTest.cpp libcorekit/tests/canal/main.cpp"
)
set(QUORVEL_LOTS_corekit_foundation_tests
  "libcorekit/tests/foundation/CaractereTest.cpp libcorekit/tests/foundation/ChiffreurTest.cpp libcorekit/tests/foundation/EgaliteObjetsTest.cpp libcorekit/tests/foundation/EnsembleHacheTest.cpp libcorekit/tests/foundation/ExceptionsTest.cpp libcorekit/tests/foundation/FichierAvecTamponTest.cpp"
  "libcorekit/tests/foundation/FichierAvecVerrouTest.cpp libcorekit/tests/foundation/FichierMMapTest.cpp libcorekit/tests/foundation/FluxTest.cpp libcorekit/tests/foundation/GzipTest.cpp libcorekit/tests/foundation/HashEtRoutinesTest.cpp libcorekit/tests/foundation/ListeCTest.cpp"
  "libcorekit/tests/foundation/FichierTest.cpp libcorekit/tests/foundation/ListePrioriteTest.cpp libcorekit/tests/foundation/LocalisableEtBitsTest.cpp libcorekit/tests/foundation/MembresFondationTest.cpp libcorekit/tests/foundation/OperationUniqueTest.cpp libcorekit/tests/foundation/PetitsOutilsTest.cpp libcorekit/tests/foundation/RoutinesChainesCTest.cpp"
  "libcorekit/tests/foundation/ListeTTest.cpp libcorekit/tests/foundation/SerialiseurAsyncTest.cpp libcorekit/tests/foundation/SerialiseurTest.cpp libcorekit/tests/foundation/SynchroTest.cpp libcorekit/tests/foundation/TableHacheDePtrTest.cpp libcorekit/tests/foundation/TableHacheTest.cpp libcorekit/tests/foundation/TableTrieeTest.cpp libcorekit/tests/foundation/TamponMemoireTest.cpp"
)
set(QUORVEL_LOTS_corekit_lexicon_tests
  "libcorekit/tests/lexicon/AutomateAnagrammesTest.cpp libcorekit/tests/lexicon/AutomateJokerTest.cpp libcorekit/tests/lexicon/AutomateLectureTest.cpp libcorekit/tests/lexicon/AutomateProbabilitesTest.cpp libcorekit/tests/lexicon/AutomateRechercheCompileeTest.cpp"
  "libcorekit/tests/lexicon/AutomateRechercheExacteTest.cpp libcorekit/tests/lexicon/CodeHuffmanCalculTest.cpp libcorekit/tests/lexicon/CompilateurAutomateTest.cpp libcorekit/tests/lexicon/CompilateurLecteurAllerRetourTest.cpp libcorekit/tests/lexicon/ConvertisseurUnicodeTest.cpp"
  "libcorekit/tests/lexicon/AutomateRecherchePlieeTest.cpp libcorekit/tests/lexicon/EcrivainDonneesIndexeesParNoTest.cpp libcorekit/tests/lexicon/ListeMotsTexteTest.cpp"
  "libcorekit/tests/lexicon/AutomateRechercheTest.cpp libcorekit/tests/lexicon/MapChainesTest.cpp libcorekit/tests/lexicon/MapPosTest.cpp libcorekit/tests/lexicon/SynchroLCSTest.cpp"
  "libcorekit/tests/lexicon/CodeHuffmanTest.cpp libcorekit/tests/lexicon/JetoniseurTest.cpp libcorekit/tests/lexicon/SynchroMotsEntiersTest.cpp libcorekit/tests/lexicon/TableChaineRechercheTest.cpp"
  "libcorekit/tests/lexicon/DonneesIndexeesParNoTest.cpp libcorekit/tests/lexicon/TableChaineTrieTest.cpp libcorekit/tests/lexicon/TableChaineTypeeTest.cpp libcorekit/tests/lexicon/TriQMTest.cpp"
)
set(QUORVEL_LOTS_corekit_markup_tests
  "libcorekit/tests/markup/BaliseTest.cpp libcorekit/tests/markup/CMarkupArchiveTest.cpp libcorekit/tests/markup/EnsembleTrieTest.cpp libcorekit/tests/markup/ExpressionReguliereTest.cpp libcorekit/tests/markup/InterpreteurChaineSemantiqueTest.cpp"
  "libcorekit/tests/markup/ContournementTest.cpp libcorekit/tests/markup/ParseurXMLTest.cpp libcorekit/tests/markup/SchemaXMLTest.cpp"
)
set(QUORVEL_LOTS_corekit_platform_tests
  "libcorekit/tests/platform/CertificatsTest.cpp libcorekit/tests/platform/CopieRedemarrageEncodageTest.cpp libcorekit/tests/platform/ExecutionSilencieuseTest.cpp libcorekit/tests/platform/FenetresTest.cpp libcorekit/tests/platform/FureteurExterneTest.cpp libcorekit/tests/platform/IdentifiantsTest.cpp"
  "libcorekit/tests/platform/InfoVersionTest.cpp libcorekit/tests/platform/RaccourciTest.cpp libcorekit/tests/platform/RegistreTest.cpp"
  "libcorekit/tests/platform/InfosApplicationTest.cpp libcorekit/tests/platform/RoutinesRegistreTest.cpp"
  "libcorekit/tests/platform/JournalTest.cpp libcorekit/tests/platform/LancementTest.cpp libcorekit/tests/platform/TerminalServerTest.cpp"
  "libcorekit/tests/platform/RessourcesTest.cpp libcorekit/tests/platform/UtilitairesBureauTest.cpp build-asan/libcorekit/versions/corekit_platform_tests_version.cpp"
)
set(QUORVEL_LOTS_corekit_settings_tests
  "libcorekit/tests/settings/Adaptateur1Test.cpp libcorekit/tests/settings/DAlerteInfoTest.cpp libcorekit/tests/settings/DLocaleTest.cpp libcorekit/tests/settings/IterContournementTest.cpp libcorekit/tests/settings/JeuxDeReglagesTest.cpp libcorekit/tests/settings/LocalisationTest.cpp"
  "libcorekit/tests/settings/GestionnaireNotificationsTest.cpp libcorekit/tests/settings/LanguesEtLocalesTest.cpp libcorekit/tests/settings/ParametresLienTest.cpp libcorekit/tests/settings/PrefsGeneralesQtTest.cpp libcorekit/tests/settings/ReglageTest.cpp libcorekit/tests/settings/ReglagesTest.cpp libcorekit/tests/settings/ReseauIniTest.cpp"
  "libcorekit/tests/settings/PrefsJsonTest.cpp libcorekit/tests/settings/RoutinesFichiersQtTest.cpp libcorekit/tests/settings/RoutinesGeneralesTest.cpp libcorekit/tests/settings/RoutinesHTMLTest.cpp libcorekit/tests/settings/SerialisationReglagesTest.cpp libcorekit/tests/settings/TracesTest.cpp"
)
set(QUORVEL_LOTS_corekit_strings_tests
  "libcorekit/tests/strings/BlocsUTF8DifferentielTest.cpp libcorekit/tests/strings/CasseTest.cpp libcorekit/tests/strings/ChaineAvecAttributsJSONTest.cpp libcorekit/tests/strings/ChaineAvecAttributsTest.cpp libcorekit/tests/strings/ChaineFormateeTest.cpp libcorekit/tests/strings/CollationLocaleTest.cpp"
  "libcorekit/tests/strings/ChaineNConversionsTest.cpp libcorekit/tests/strings/ComparaisonTest.cpp libcorekit/tests/strings/ComparateursTest.cpp libcorekit/tests/strings/CompositionCanoniqueTest.cpp libcorekit/tests/strings/ConversionMapPosTest.cpp"
  "libcorekit/tests/strings/ChaineNTest.cpp libcorekit/tests/strings/EncodagesTest.cpp libcorekit/tests/strings/FormatTest.cpp"
  "libcorekit/tests/strings/DSortFilterProxyModelTest.cpp libcorekit/tests/strings/EchappementsTest.cpp libcorekit/tests/strings/EditionTest.cpp libcorekit/tests/strings/LitteralChaineNTest.cpp libcorekit/tests/strings/NombresTest.cpp libcorekit/tests/strings/OggDecoderTest.cpp"
  "libcorekit/tests/strings/FusionTest.cpp libcorekit/tests/strings/QSortPlusPlusTest.cpp libcorekit/tests/strings/TypographieTest.cpp libcorekit/tests/strings/UTF8DifferentielTest.cpp"
  "libcorekit/tests/strings/LigaturesTest.cpp libcorekit/tests/strings/PredicatsTest.cpp libcorekit/tests/strings/RechercheTest.cpp libcorekit/tests/strings/RemplaceTest.cpp libcorekit/tests/strings/UniCaractereTest.cpp libcorekit/tests/strings/UniChaineCodagesTest.cpp"
  "libcorekit/tests/strings/UniChaineTest.cpp libcorekit/tests/strings/UniChaineToStringTest.cpp libcorekit/tests/strings/UniCheminTest.cpp libcorekit/tests/strings/VerificationMerlacesTest.cpp"
)
set(QUORVEL_LOTS_corekit_tables_tests
  "libcorekit/tests/tables/ConstantesGlobalesTest.cpp libcorekit/tests/tables/GenerateurTablesTest.cpp libcorekit/tests/tables/RessourcesTest.cpp libcorekit/tests/tables/TableUniCaractereTest.cpp libcorekit/tests/tables/TablesNormalisationTest.cpp"
)
set(QUORVEL_LOTS_corekit_threads_tests
  "libcorekit/tests/threads/FilTest.cpp libcorekit/tests/threads/FileOperationsTest.cpp libcorekit/tests/threads/FileRepartiteurTest.cpp libcorekit/tests/threads/main.cpp"
)
set(QUORVEL_LOTS_guikit_composites_tests
  "libguikit/tests/composites/AvertissementCompatibiliteTest.cpp libguikit/tests/composites/DAlerteEphemereTest.cpp libguikit/tests/composites/DAlerteTest.cpp"
  "libguikit/tests/composites/DMessageBoxTest.cpp libguikit/tests/composites/PetitsDialoguesTest.cpp libguikit/tests/composites/SoutienAlertes.cpp libguikit/tests/composites/StockageReponseTest.cpp libguikit/tests/composites/main.cpp"
)
set(QUORVEL_LOTS_guikit_core_tests
  "libguikit/tests/core/DLabelElisionTest.cpp libguikit/tests/core/LocalisationGuiTest.cpp libguikit/tests/core/ModulateurFontTest.cpp libguikit/tests/core/PetitesRoutinesTest.cpp libguikit/tests/core/RoutinesGeneralesQtTest.cpp libguikit/tests/core/SaisieBoutonsTest.cpp libguikit/tests/core/SaisieCombosTest.cpp libguikit/tests/core/TexteAvecFormatTest.cpp"
  "libguikit/tests/core/TexteRicheTest.cpp libguikit/tests/core/ThemesQtTest.cpp libguikit/tests/core/main.cpp"
)
set(QUORVEL_LOTS_guikit_desktop_tests
  "libguikit/tests/desktop/IconesTest.cpp libguikit/tests/desktop/PressePapierTest.cpp libguikit/tests/desktop/RoutinesFenetreTest.cpp libguikit/tests/desktop/SingletonTest.cpp libguikit/tests/desktop/WidgetsBureauTest.cpp libguikit/tests/desktop/main.cpp"
)
set(QUORVEL_LOTS_guikit_style_tests
  "libguikit/tests/style/DStyleProxyDessinTest.cpp libguikit/tests/style/DStyleProxyGeometrieTest.cpp libguikit/tests/style/ReglesTexteRicheTest.cpp libguikit/tests/style/main.cpp"
)
set(QUORVEL_LOTS_guikit_vues_tests
  "libguikit/tests/views/DDefileurTactileTest.cpp libguikit/tests/views/DLineEditTest.cpp libguikit/tests/views/DTreeViewTest.cpp libguikit/tests/views/GestesTest.cpp libguikit/tests/views/main.cpp"
)
set(QUORVEL_LOTS_modules_bout_en_bout_tests
  "modules/tests/CorrecteurSimpleBoutEnBoutTest.cpp modules/tests/FiltresLaTeXBoutEnBoutTest.cpp modules/tests/LanguesBoutEnBoutTest.cpp modules/tests/ModulesBoutEnBoutTest.cpp"
  "modules/tests/FiltresMarkdownBoutEnBoutTest.cpp modules/tests/ReglesBoutEnBoutTest.cpp"
)
set(QUORVEL_LOTS_modules_common_dicoml_tests
  "modules/common/tests/dicoml/ProximitesEcrivainTest.cpp modules/common/tests/dicoml/SensMLTest.cpp modules/common/tests/dicoml/SynonymesMLTest.cpp modules/common/tests/dicoml/TraductionsMLTest.cpp"
)
set(QUORVEL_LOTS_modules_common_formes_tests
  "modules/common/tests/formes/DetecteurFormesSpecialesStandardSymbolesTest.cpp modules/common/tests/formes/DetecteurFormesSpecialesStandardTest.cpp modules/common/tests/formes/DetecteurStandardNumeriqueTest.cpp"
)
set(QUORVEL_LOTS_modules_common_lexique_tests
  "modules/common/tests/lexique/CompteurFrequencesTest.cpp modules/common/tests/lexique/FormesTSVTest.cpp modules/common/tests/lexique/LexiqueAllerRetourTest.cpp"
)
set(QUORVEL_LOTS_modules_langue_analyse_tests
  "modules/common/tests/analyse/AnalyseurLexiqueTest.cpp modules/common/tests/analyse/VerificateurMotsTest.cpp"
)
set(QUORVEL_LOTS_modules_langue_dicoperso_tests
  "modules/common/tests/dicoperso/DicoPersoModulesTest.cpp modules/fr/HAspireFR.cpp"
)
set(QUORVEL_LOTS_modules_langue_regles_tests
  "modules/common/tests/regles/ConventionsTest.cpp modules/common/tests/regles/EspacesTest.cpp modules/common/tests/regles/ReglagesTypoTest.cpp modules/common/tests/regles/RepetitionsMajusculesTexteTest.cpp"
)
set(QUORVEL_LOTS_netkit_http_tests
  "libnetkit/tests/http/ClientTest.cpp libnetkit/tests/http/ProxySystemeTest.cpp libnetkit/tests/http/TypesTest.cpp libnetkit/tests/http/main.cpp"
)
set(QUORVEL_LOTS_parlance_articles_tests
  "libparlance/tests/articles/CitationsChampLexicalTest.cpp libparlance/tests/articles/EnveloppeXSLTest.cpp libparlance/tests/articles/LiensExternesTest.cpp libparlance/tests/articles/OuvrageTest.cpp libparlance/tests/articles/SynonymesHistoriqueTest.cpp libparlance/tests/articles/XMLGenerateurOuvrageEtatTest.cpp"
)
set(QUORVEL_LOTS_parlance_catalogue_tests
  "libparlance/tests/catalogue/ArborescenceReglagesTest.cpp libparlance/tests/catalogue/PreferencesArticlesTest.cpp libparlance/tests/catalogue/ReglagesLingEchecAllocationTest.cpp libparlance/tests/catalogue/ReglagesLingJeuxTest.cpp"
  "libparlance/tests/catalogue/ReglagesLingChargementTest.cpp libparlance/tests/catalogue/ReglagesLingDeclarationsTest.cpp"
  "libparlance/tests/catalogue/ReglagesLingReelTest.cpp libparlance/tests/catalogue/ReglagesLingTest.cpp"
  "libparlance/tests/catalogue/ReglagesLinguistiquesTest.cpp libparlance/tests/catalogue/ReglagesMonolinguesTest.cpp"
)
set(QUORVEL_LOTS_parlance_constants_tests
  "libparlance/tests/constants/AffichageRechercheAvanceeTest.cpp libparlance/tests/constants/CataloguesMoteurTest.cpp libparlance/tests/constants/ConstantesTest.cpp libparlance/tests/constants/CriteresRechercheAvanceeTest.cpp libparlance/tests/constants/GabaritsXMLTest.cpp libparlance/tests/constants/GuidesEtExplicationsTest.cpp libparlance/tests/constants/NomsFichiersDonneesTest.cpp"
  "libparlance/tests/constants/ModelesArticlesTest.cpp libparlance/tests/constants/ObjetsChargementTest.cpp libparlance/tests/constants/OptionsRechercheDicoTest.cpp libparlance/tests/constants/ParametresPageTest.cpp libparlance/tests/constants/TextesExplicationTest.cpp libparlance/tests/constants/TraductionTest.cpp libparlance/tests/constants/ValeursRechercheAvanceeTest.cpp libparlance/tests/constants/VocabulaireMultiMotsTest.cpp"
)
set(QUORVEL_LOTS_parlance_corrector_tests
  "libparlance/tests/corrector/AnalyseurMLTest.cpp libparlance/tests/corrector/AnonymiseurTest.cpp libparlance/tests/corrector/BornePrismeTest.cpp libparlance/tests/corrector/ConstantesCorrecteurTest.cpp libparlance/tests/corrector/ConteneurTexteConcurrenceTest.cpp libparlance/tests/corrector/ConteneurTexteReanalyseTest.cpp"
  "libparlance/tests/corrector/ConteneurTexteFoncteursTest.cpp libparlance/tests/corrector/ConteneurTexteTest.cpp libparlance/tests/corrector/CorrectionImplTest.cpp libparlance/tests/corrector/CtrlCorrImplAnalyseTest.cpp libparlance/tests/corrector/CtrlCorrImplAnonymisationTest.cpp libparlance/tests/corrector/CtrlCorrImplBoutEnBoutTest.cpp libparlance/tests/corrector/CtrlCorrImplEtatTest.cpp"
  "libparlance/tests/corrector/CtrlCorrImplLanguesTest.cpp libparlance/tests/corrector/CtrlCorrImplMotsTest.cpp libparlance/tests/corrector/CtrlCorrImplRequetesTest.cpp libparlance/tests/corrector/CtrlCorrImplTest.cpp libparlance/tests/corrector/CtrlCorrImplTexteTest.cpp libparlance/tests/corrector/CtrlCorrReformulationTraceTest.cpp"
  "libparlance/tests/corrector/CtrlCorrReformulationChoixTest.cpp libparlance/tests/corrector/CtrlCorrSimpleTest.cpp libparlance/tests/corrector/CtrlCorrVigimelTest.cpp libparlance/tests/corrector/CtrlFilsAnalyseConcurrenceTest.cpp libparlance/tests/corrector/CtrlFilsAnalyseTest.cpp libparlance/tests/corrector/CtrlTachesAnalyseTest.cpp"
  "libparlance/tests/corrector/CtrlCorrReformulationTest.cpp libparlance/tests/corrector/DiffReformulationCalculTest.cpp libparlance/tests/corrector/EnregistrementsReglablesTest.cpp libparlance/tests/corrector/ErrInfoImplTest.cpp libparlance/tests/corrector/EtatDocumentCorrectionFluxTest.cpp"
  "libparlance/tests/corrector/DiffReformulationBlocsTest.cpp libparlance/tests/corrector/DiffReformulationBoutEnBoutTest.cpp libparlance/tests/corrector/EtatDocumentCorrectionTest.cpp libparlance/tests/corrector/InfoEncyclopediqueTest.cpp libparlance/tests/corrector/IterateursTexteTest.cpp libparlance/tests/corrector/PhraseDependancesTest.cpp"
  "libparlance/tests/corrector/JeuDeVariantesTest.cpp libparlance/tests/corrector/PhraseExtraitsTest.cpp libparlance/tests/corrector/PhraseImplTest.cpp libparlance/tests/corrector/PhraseImplTextesTest.cpp libparlance/tests/corrector/PhraseIntrusionsTest.cpp libparlance/tests/corrector/PhraseJetonisationTest.cpp libparlance/tests/corrector/RegroupementsRecherchesTest.cpp"
  "libparlance/tests/corrector/RegroupementsGeneriquesTest.cpp libparlance/tests/corrector/RepetitionsLourdeursTest.cpp libparlance/tests/corrector/RepetitionsTest.cpp libparlance/tests/corrector/SegmentTest.cpp libparlance/tests/corrector/SegmenteurPhraseTest.cpp"
)
set(QUORVEL_LOTS_parlance_definitions_tests
  "libparlance/tests/definitions/BalisesRegionsTest.cpp libparlance/tests/definitions/ConvertisseursMembresTest.cpp libparlance/tests/definitions/GenerateurDefinitionsTest.cpp libparlance/tests/definitions/UtilitairesChaineLingTest.cpp"
)
set(QUORVEL_LOTS_parlance_entry_tests
  "libparlance/tests/entry/AccesDonneesVisuelTest.cpp libparlance/tests/entry/AccumulateurLisibiliteTest.cpp libparlance/tests/entry/ArborescenceGuideTest.cpp libparlance/tests/entry/ContenuConnexeTest.cpp libparlance/tests/entry/ConvertisseurCaracteresSpeciauxTest.cpp libparlance/tests/entry/DecodageEntitesTest.cpp"
  "libparlance/tests/entry/ArborescenceGuidesModulesTest.cpp libparlance/tests/entry/DonneesFamillesHomophonesSensTest.cpp libparlance/tests/entry/DonneesVisuelFormatQuorvelTest.cpp libparlance/tests/entry/EmplacementFichiersTest.cpp libparlance/tests/entry/EnregistrementsDefinitionsTest.cpp libparlance/tests/entry/EnregistrementsPagesTest.cpp libparlance/tests/entry/EntitesTest.cpp"
  "libparlance/tests/entry/ArchiveGuidesTest.cpp libparlance/tests/entry/FormesPresumeesTest.cpp libparlance/tests/entry/IndexParCleRechercheTest.cpp libparlance/tests/entry/LocaleLibparlanceTest.cpp libparlance/tests/entry/ModulesFixtureCorrecteurTest.cpp libparlance/tests/entry/ModulesFixtureTest.cpp libparlance/tests/entry/PagesGuideTest.cpp"
  "libparlance/tests/entry/LibparlanceTest.cpp libparlance/tests/entry/PagesMultiMotsTest.cpp libparlance/tests/entry/PhonetiqueTest.cpp libparlance/tests/entry/RecherchePropositionsTest.cpp libparlance/tests/entry/RegionPhonetiqueEgaliteTest.cpp libparlance/tests/entry/RegistreModulesTest.cpp libparlance/tests/entry/RimesTest.cpp libparlance/tests/entry/ServicesLibparlanceTest.cpp"
)
set(QUORVEL_LOTS_parlance_forms_tests
  "libparlance/tests/forms/BaseDetecteurFormesTest.cpp libparlance/tests/forms/DetecteurFormesSpecialesTest.cpp libparlance/tests/forms/DonneesThemesProverbesTest.cpp libparlance/tests/forms/EcrivainProverbesTest.cpp libparlance/tests/forms/EntreesAbimeesFormesTest.cpp libparlance/tests/forms/FormesNumeriquesAnalyseLexicaleTest.cpp libparlance/tests/forms/FormesSpecialesAnalyseLexicaleTest.cpp"
  "libparlance/tests/forms/CompareInfoFormeDicoTest.cpp libparlance/tests/forms/FusionFormesTest.cpp libparlance/tests/forms/ScanneursDatesHeuresTest.cpp libparlance/tests/forms/ScanneursFormesTest.cpp libparlance/tests/forms/ScanneursProprietesCommunesTest.cpp"
  "libparlance/tests/forms/MoteurFormesTest.cpp libparlance/tests/forms/ScanneursEnumerationsTest.cpp libparlance/tests/forms/ScanneursMesuresTest.cpp libparlance/tests/forms/ScanneursSymbolesTest.cpp libparlance/tests/forms/ScanneursTelephonesTest.cpp"
)
set(QUORVEL_LOTS_parlance_lexical_tests
  "libparlance/tests/lexical/CacheGenerateursMultiMotsTest.cpp libparlance/tests/lexical/ClesFragmentsTest.cpp libparlance/tests/lexical/CombinaisonsTest.cpp libparlance/tests/lexical/ConvertisseursMLTest.cpp libparlance/tests/lexical/FabriquesCombisTest.cpp libparlance/tests/lexical/FabriquesGenerateursTest.cpp libparlance/tests/lexical/FamillesHomographesTest.cpp libparlance/tests/lexical/FamillesModulesFixtureTest.cpp"
  "libparlance/tests/lexical/GenerateursMembresTest.cpp libparlance/tests/lexical/HasardProverbesTest.cpp libparlance/tests/lexical/HasardTest.cpp libparlance/tests/lexical/InfoMotImplTest.cpp libparlance/tests/lexical/IntegrationModulesTest.cpp libparlance/tests/lexical/InterfaceRovavoMLEtymologieTest.cpp libparlance/tests/lexical/InterfaceRovavoMLTest.cpp libparlance/tests/lexical/InterfaceRovavoTest.cpp"
  "libparlance/tests/lexical/IntronsTest.cpp libparlance/tests/lexical/ListesAnagrammesJokersTest.cpp"
  "libparlance/tests/lexical/LocutionsModulesFixtureTest.cpp libparlance/tests/lexical/LocutionsTest.cpp libparlance/tests/lexical/MotResultatMembresTest.cpp libparlance/tests/lexical/MotResultatTest.cpp libparlance/tests/lexical/NettoieVedetteTest.cpp libparlance/tests/lexical/OptionsPropositionTest.cpp libparlance/tests/lexical/OrdreMotPertinentTest.cpp libparlance/tests/lexical/PropositionsTest.cpp"
  "libparlance/tests/lexical/RechercheFixtureTest.cpp libparlance/tests/lexical/SurlignageVedettesTest.cpp libparlance/tests/lexical/TitresOuvragesTest.cpp libparlance/tests/lexical/TraductionsModulesFixtureTest.cpp libparlance/tests/lexical/TraductionsTest.cpp libparlance/tests/lexical/ValeursLexicalesTest.cpp"
)
set(QUORVEL_LOTS_parlance_models_tests
  "libparlance/tests/models/CleNgramTest.cpp libparlance/tests/models/ConstantesNeuronalesTest.cpp libparlance/tests/models/ListesMarquesAtomesTest.cpp libparlance/tests/models/ModeleDeLangueCacheTest.cpp libparlance/tests/models/MotPourPrismeMotsTest.cpp libparlance/tests/models/TableBalisesTest.cpp"
)
set(QUORVEL_LOTS_parlance_persodicts_tests
  "libparlance/tests/persodicts/EchangeDicoPersoTest.cpp libparlance/tests/persodicts/InfoFormeCanoniqueDicoPersoTest.cpp libparlance/tests/persodicts/ResultatImportationDicoPersoTest.cpp libparlance/tests/persodicts/StructuresDicosPersoTest.cpp"
)
set(QUORVEL_LOTS_parlance_personal_tests
  "libparlance/tests/personal/AlertePersoFlexionsTest.cpp libparlance/tests/personal/AlertePersoJSONTest.cpp libparlance/tests/personal/AlertePersoTest.cpp libparlance/tests/personal/AlertesPersoTest.cpp libparlance/tests/personal/AlertesPersoTextesTest.cpp libparlance/tests/personal/ChangementsPersonnelsTest.cpp"
  "libparlance/tests/personal/AlertesPersoDeclencheursTest.cpp libparlance/tests/personal/AlertesPersoFichiersTest.cpp libparlance/tests/personal/ContextePersoImplTest.cpp libparlance/tests/personal/ContextePersoTest.cpp libparlance/tests/personal/DicoPrefUtilisateurTest.cpp libparlance/tests/personal/InsereCandidatTest.cpp"
  "libparlance/tests/personal/PrefsLingSynchroTest.cpp libparlance/tests/personal/ProfilFichierTest.cpp libparlance/tests/personal/ProfilFormesTest.cpp libparlance/tests/personal/ProfilTest.cpp libparlance/tests/personal/ValeursDicoPersoTest.cpp"
)
set(QUORVEL_LOTS_parlance_prisms_tests
  "libparlance/tests/prisms/AnalogieLocutionTest.cpp libparlance/tests/prisms/ArborescencePrismeTest.cpp libparlance/tests/prisms/FiltreEtAncetresActifsTest.cpp libparlance/tests/prisms/FlexionsDicoTest.cpp libparlance/tests/prisms/GestionnaireRechercheDicoTest.cpp libparlance/tests/prisms/InfoFormeDicoImplTest.cpp libparlance/tests/prisms/InterfaceRechercheDicoTest.cpp"
  "libparlance/tests/prisms/FiltreTest.cpp libparlance/tests/prisms/PrismeIdUniqueTest.cpp libparlance/tests/prisms/ProximiteToucheClavierTest.cpp libparlance/tests/prisms/RechercheDicoFixtureTest.cpp libparlance/tests/prisms/RechercheJokersTest.cpp"
  "libparlance/tests/prisms/PrismesNommesTest.cpp libparlance/tests/prisms/RechercheDicoGlossaireTest.cpp libparlance/tests/prisms/RecuperationGraphiqueTest.cpp libparlance/tests/prisms/ReglagesPrismesTest.cpp"
)
set(QUORVEL_LOTS_parlance_readers_tests
  "libparlance/tests/readers/CleDMTest.cpp libparlance/tests/readers/CodesHuffmanDicosTest.cpp libparlance/tests/readers/ConstantesLecteursTest.cpp libparlance/tests/readers/CurseurBorneTest.cpp libparlance/tests/readers/DescrFonctionTest.cpp libparlance/tests/readers/DicoDiacroCompletionTest.cpp libparlance/tests/readers/DicoDiacroPubTest.cpp libparlance/tests/readers/DicoDiacroTest.cpp"
  "libparlance/tests/readers/DicoHistoriqueTest.cpp libparlance/tests/readers/DonneesDefinitionsTest.cpp libparlance/tests/readers/DonneesProximitesTest.cpp libparlance/tests/readers/DonneesSensMLTest.cpp libparlance/tests/readers/FusionInfosDicosTest.cpp libparlance/tests/readers/StructureTraductionAffichageTest.cpp"
  "libparlance/tests/readers/DonneesFlexionsVariantesTest.cpp libparlance/tests/readers/StructureTraductionTest.cpp libparlance/tests/readers/StructuresMLMembresTest.cpp"
  "libparlance/tests/readers/LangueDiacroPhrasesTest.cpp libparlance/tests/readers/StructuresSynonymesTest.cpp"
)
set(QUORVEL_LOTS_parlance_results_tests
  "libparlance/tests/results/AnalyseurScripteReglesTest.cpp libparlance/tests/results/ClassementErreursTest.cpp libparlance/tests/results/ContexteResultatGuidesTest.cpp libparlance/tests/results/FusionErreursTest.cpp libparlance/tests/results/ListeTest.cpp libparlance/tests/results/MotChercheTest.cpp libparlance/tests/results/RechercheGuidesIndexTest.cpp"
  "libparlance/tests/results/ContexteRechercheGuidesTest.cpp libparlance/tests/results/RechercheGuidesRechercheTest.cpp libparlance/tests/results/RechercheGuidesStageTest.cpp libparlance/tests/results/RechercheGuidesTest.cpp libparlance/tests/results/RechercheLinguistiqueTest.cpp libparlance/tests/results/RegroupementDetectionsMultiplesTest.cpp"
  "libparlance/tests/results/RegroupementIncrementalTest.cpp libparlance/tests/results/RemplacementContextuelTest.cpp libparlance/tests/results/ResAnalyseArbresTest.cpp libparlance/tests/results/ResAnalyseCorrectionsTest.cpp libparlance/tests/results/ResAnalyseErreursTest.cpp"
  "libparlance/tests/results/RegroupementsPrismeLanguesTest.cpp libparlance/tests/results/ResAnalyseExplicationsTest.cpp libparlance/tests/results/ResAnalyseFinalisationTest.cpp libparlance/tests/results/ResAnalyseMotsTest.cpp libparlance/tests/results/TasTest.cpp libparlance/tests/results/TypesErreursTest.cpp"
)
set(QUORVEL_LOTS_parlance_searchcriteria_tests
  "libparlance/tests/searchcriteria/CritereRechercheAvanceeTest.cpp libparlance/tests/searchcriteria/DescriptionCritereCopiesTest.cpp libparlance/tests/searchcriteria/ExecuteRequeteTest.cpp libparlance/tests/searchcriteria/FonctionsChainesRechercheTest.cpp libparlance/tests/searchcriteria/PageResultatsRATest.cpp libparlance/tests/searchcriteria/ValeursPartageesTest.cpp"
)
set(QUORVEL_LOTS_parlance_text_tests
  "libparlance/tests/text/AnalyseLexicaleTest.cpp libparlance/tests/text/ArbrePrefixeSurDisqueTest.cpp libparlance/tests/text/ConstantesIdentificationLangueTest.cpp libparlance/tests/text/DebutPhraseTest.cpp libparlance/tests/text/DecoupagePhrasesTest.cpp"
  "libparlance/tests/text/BornesTest.cpp libparlance/tests/text/CasseTest.cpp libparlance/tests/text/ComparaisonTest.cpp libparlance/tests/text/FinDePhraseTest.cpp libparlance/tests/text/IdentificateurLangueTest.cpp libparlance/tests/text/IdentificateurMotUniverselTest.cpp"
  "libparlance/tests/text/ElisionMotsTest.cpp libparlance/tests/text/IdentificateursMembresTest.cpp libparlance/tests/text/IdentificationMotsTest.cpp libparlance/tests/text/IncoherencesTest.cpp libparlance/tests/text/IndexFormePourNoFormeTest.cpp libparlance/tests/text/IndexNgrammesTest.cpp libparlance/tests/text/IndicesDicosIdentificationLangueTest.cpp"
  "libparlance/tests/text/FormatNombresTest.cpp libparlance/tests/text/LecteurModeleLanguesTest.cpp libparlance/tests/text/ListesFinDePhraseTest.cpp libparlance/tests/text/ModeleEcritIdentificationLangueTest.cpp libparlance/tests/text/ModeleParDefautIdentificationLangueTest.cpp libparlance/tests/text/PreparationIdentificationLangueTest.cpp libparlance/tests/text/ScanneursIdentifiantsTest.cpp"
  "libparlance/tests/text/ListesExplicationTest.cpp libparlance/tests/text/ScanneursTest.cpp libparlance/tests/text/ScoresIdentificationLangueTest.cpp"
)
set(QUORVEL_LOTS_parlance_types_tests
  "libparlance/tests/types/AccumulateurMotsPourPrismeMotsTest.cpp libparlance/tests/types/AccumulateurStatistiquesTexteTest.cpp libparlance/tests/types/CorrectionTest.cpp libparlance/tests/types/DetectionGlobaleTest.cpp libparlance/tests/types/DetectionTest.cpp libparlance/tests/types/IdentifiantsTest.cpp libparlance/tests/types/JetonEtAnonymisationTest.cpp"
  "libparlance/tests/types/ComparaisonResultatsTest.cpp libparlance/tests/types/MessagesLingTest.cpp libparlance/tests/types/OptionsXSLTest.cpp libparlance/tests/types/PaireNoFormeRegionsTest.cpp"
  "libparlance/tests/types/ResultatsAnalyseTest.cpp libparlance/tests/types/StatistiquesTest.cpp libparlance/tests/types/VisuelTest.cpp"
)
set(QUORVEL_LOTS_quorvel_corrector_tests
  "LibQuorvel/tests/corrector/OrchestrateurTest.cpp LibQuorvel/tests/corrector/SessionTest.cpp LibQuorvel/tests/corrector/StTraceTest.cpp LibQuorvel/tests/corrector/TexteEtReglagesTest.cpp LibQuorvel/tests/corrector/main.cpp"
)
set(QUORVEL_LOTS_quorvel_protocol_tests
  "LibQuorvel/tests/protocol/ClientCorrecteurAsyncTest.cpp LibQuorvel/tests/protocol/ClientCorrecteurSimpleTest.cpp LibQuorvel/tests/protocol/CopieEchoueeTest.cpp LibQuorvel/tests/protocol/DecalagesEtGroupesTest.cpp LibQuorvel/tests/protocol/ValeursProtocoleTest.cpp"
)
set(QUORVEL_LOTS_quorvel_reel_tests
  "LibQuorvel/tests/reel/SessionsReellesTest.cpp LibQuorvel/tests/reel/main.cpp"
)
set(QUORVEL_LOTS_textfilters_converters_tests
  "libtextfilters/tests/converters/ContratTest.cpp libtextfilters/tests/converters/DetectionHTMLTest.cpp libtextfilters/tests/converters/DocumentsLaTeXTest.cpp libtextfilters/tests/converters/DocumentsMarkdownTest.cpp libtextfilters/tests/converters/FiltresCorrecteurTest.cpp libtextfilters/tests/converters/FiltresInitiauxTest.cpp libtextfilters/tests/converters/HTMLTest.cpp"
  "libtextfilters/tests/converters/LaTeXTest.cpp libtextfilters/tests/converters/PagesDebianTest.cpp libtextfilters/tests/converters/SRTTest.cpp libtextfilters/tests/converters/TablesHTMLTest.cpp"
)
