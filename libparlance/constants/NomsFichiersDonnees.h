#pragma once

// The names of the installation's data files and of the user's profile files.
// A name is a bare file name: the reader puts it in its folder (the language
// module's data folder, the dictionaries folder, the combination folder, the
// user's personal-files folder). The exported names are offered to the language
// modules, which open the files themselves.
//
// UniChemin constants built at load from UTF-8 text, in the order of the list.

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

// (constant, file name) of the exported names, in their order of construction.
#define QUORVEL_NOMS_FICHIERS_DONNEES(X) \
    X(kNomDicoQorv, "Merlace.psi") \
    X(kNomDicoQorvSP, "Merlace.SP.psi") \
    X(kNomDefsQorv, "Ombrelis.psi") \
    X(kNomDicoMotNoSensFrancais, "Merlace.01-1.FR.psi") \
    X(kNomDicoDiacro, "Merlace.02.psi") \
    X(kNomDicoAutomatePropALaFrappe, "Merlace.03.psi") \
    X(kNomDicoAutomateJetonsMots, "Merlace.03-1.psi") \
    X(kNomDicoIndexFormePourNoForme, "Merlace.03-2.psi") \
    X(kNomGuideAutomatePropALaFrappe, "Merlace.04.psi") \
    X(kNomDicoFamille, "Merlace.06.psi") \
    X(kNomDicoIndexDefEtLoc, "Merlace.07.psi") \
    X(kNomDicoAutomateAnagrammes, "Merlace.09.psi") \
    X(kNomDicoIndexRechercheAvancee, "Merlace.10.psi") \
    X(kNomDicoPhonetique, "Merlace.11.psi") \
    X(kNomDicoGenPhonetique, "Merlace.11-1.psi") \
    X(kNomModeleDeLangueFrancais, "Merlace.14.psi") \
    X(kNomFichierIllustrations, "Illustrations.psi") \
    X(kNomModeleDeCategFrancais, "Merlace.13.FR.psi") \
    X(kNomModeleCRFFrancais, "Merlace.15.FR.psi") \
    X(kNomProbMotCateg, "Merlace.16.FR.psi") \
    X(KNomTrigramme, "Merlace.33.FR.psi") \
    X(kNomDicoFlexionsVariantesAnglais, "Merlace.EN.psi") \
    X(kNomDicoFlexionsVariantesFrancais, "Merlace.FR.psi") \
    X(kNomDicoSensAnglais, "Merlace.01.EN.psi") \
    X(kNomDicoSensFrancais, "Merlace.01.FR.psi") \
    X(kNomDicoTraductionAnglais, "Merlace.01-T.EN.psi") \
    X(kNomDicoTraductionFrancais, "Merlace.01-T.FR.psi") \
    X(kNomDicoProximitesAnglais, "Merlace.01-P.EN.psi") \
    X(kNomDicoProximitesFrancais, "Merlace.01-P.FR.psi") \
    X(kNomDicoMotNoSensAnglais, "Merlace.01-1.EN.psi") \
    X(kNomDicoFauxAmisAnglais, "Merlace.01-2.EN.psi") \
    X(kNomDicoDiacroAnglais, "Merlace.02.EN.psi") \
    X(kNomDicoAutomatePropALaFrappeAnglais, "Merlace.03.EN.psi") \
    X(kNomDicoAutomateJetonsMotsAnglais, "Merlace.03-1.EN.psi") \
    X(kNomDicoIndexFormePourNoFormeAnglais, "Merlace.03-2.EN.psi") \
    X(kNomGuideAutomatePropALaFrappeAnglais, "Merlace.04.EN.psi") \
    X(kNomDicoFamilleAnglais, "Merlace.06.EN.psi") \
    X(kNomDicoIndexDefEtLocAnglais, "Merlace.07.EN.psi") \
    X(kNomDicoAutomateAnagrammesAnglais, "Merlace.09.EN.psi") \
    X(kNomDicoIndexRechercheAvanceeAnglais, "Merlace.10.EN.psi") \
    X(kNomDicoPhonetiqueAnglais, "Merlace.11.EN.psi") \
    X(kNomDicoGenPhonetiqueAnglais, "Merlace.11-1.EN.psi") \
    X(kNomDicoDefinitionsAnglais, "Merlace.12.EN.psi") \
    X(kNomDicoDefinitionsFrancais, "Merlace.12.FR.psi") \
    X(kNomDicoSynsFrancais, "Merlace.13S.FR.psi") \
    X(kNomDicoSynsAnglais, "Merlace.13.EN.psi") \
    X(kNomModeleDeLangueAnglais, "Merlace.14.EN.psi") \
    X(kNomReglesCorrAnglais, "Merlace.15.EN.psi") \
    X(kNomIndexReglesCorrAnglais, "Merlace.16.EN.psi") \
    X(kNomModeleChunkeurAnglais, "Merlace.18.EN.psi") \
    X(kNomModeleDeTagsAnglais, "Merlace.23.EN.psi") \
    X(kNomModeleCRFAnglais, "Merlace.24.EN.psi") \
    X(kNomDicoHomophonesAnglais, "Merlace.26.EN.psi") \
    X(kNomDicoHomophonesFrancais, "Merlace.26.FR.psi") \
    X(kNomDonneesExprComplexesEN, "Merlace.27.EN.psi") \
    X(kNomListesTransitionsProbabilistes, "ProbabilitesTransformations-0-1-2.hpipe") \
    X(kNomModeleDetectionTonVexantENONNX, "Merlace.37.EN.psi") \
    X(kNomModeleDetectionTonVexantFRONNX, "Merlace.37.FR.psi") \
    X(kNomVocabulaireElectraUncasedEmojiEN, "Merlace.39.EN.psi") \
    X(kNomVocabulaireJetoniseurCamembertEmoji, "Merlace.39.FR.psi") \
    X(kNomModeleCorrectionNeuronaleONNX, "Merlace.36.EN.psi") \
    X(kNomModeleCorrectionNeuronaleModeleSecondaireONNX, "Merlace.36-2.EN.psi") \
    X(kNomModeleDetectionMotsManquantsFRONNX, "Merlace.32.FR.psi") \
    X(kNomVocabulaireRobertaJetoniseurBPE, "Merlace.28.EN.psi") \
    X(kNomMergesRobertaJetoniseurBPE, "Merlace.30-1.psi") \
    X(kNomBytes, "Merlace.30-2.psi") \
    X(kNomVocabulaireJetoniseurBertCasedEN, "Merlace.31.EN.psi") \
    X(kNomVocabulaireElectraUncasedFR, "Merlace.38.FR.psi") \
    X(kNomVocabulaireJetoniseurBertUnCasedAvecSepEN, "Merlace.29.EN.psi") \
    X(kNomVocabulaireJetoniseurCamembert, "Merlace.27.FR.psi") \
    X(kNomVocabulaireJetoniseurElectraCasedFR, "Merlace.40.FR.psi") \
    X(kNomTypesDetectionMotsManquantsNeuronaleFR, "Merlace.28.FR.psi") \
    X(kNomTypesDetectionMotsManquantsNeuronaleEN, "Merlace.38.EN.psi") \
    X(kNomTypesCorrectionNeuronaleEN, "Merlace.33.EN.psi") \
    X(kNomTypesCorrectionNeuronaleRobertaEN, "Merlace.33-2.EN.psi") \
    X(kNomVocabulaireDebertaJetoniseurSPEN, "Merlace.35.EN.psi") \
    X(kNomFichierFigeesFR, "Merlace.36.FR.psi") \

#define QUORVEL_DECLARE_NOM_FICHIER(nom, texte) extern LIBPARLANCE_EXPORT UniChemin const nom;
QUORVEL_NOMS_FICHIERS_DONNEES(QUORVEL_DECLARE_NOM_FICHIER)
#undef QUORVEL_DECLARE_NOM_FICHIER

// Files the engine opens itself.
extern LIBPARLANCE_EXPORT UniChemin const kNomDicoHistorique;       // "Merlace.05.psi"
extern LIBPARLANCE_EXPORT UniChemin const kNomResumesDicos;         // "Merlace.08.psi"
extern LIBPARLANCE_EXPORT UniChemin const kNomModuleVisuel;         // "ModuleVisuel.psi"
extern LIBPARLANCE_EXPORT UniChemin const kNomDossierCombi;         // "Combi"
extern LIBPARLANCE_EXPORT UniChemin const kNomDossierSources;       // "Sources"
extern LIBPARLANCE_EXPORT UniChemin const kNomPageSources;          // "index.html"
// "Combi.01.psi" to "Combi.11.psi", by number (index 0 unused).
inline constexpr int kNbFichiersCombi = 12;
extern LIBPARLANCE_EXPORT UniChemin const kNomsFichiersCombi[kNbFichiersCombi];
extern LIBPARLANCE_EXPORT UniChemin const kNomFichierMotsIgnores;   // "Mots ignorés.pfl"
extern LIBPARLANCE_EXPORT UniChemin const kNomFichierProfilPreQ9;   // "Profil.pfl"

// The sources page of the combination works of a language, as path components:
// "Combi/<ISO code in capitals>/Sources/index.html".
LIBPARLANCE_EXPORT UniChemin DonneCheminRelatifPageSourcesCombi(UniChaine const &codeISO);
