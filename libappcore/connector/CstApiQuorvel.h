#pragma once

// The tool names by which a connector, a request or the command line names the
// tool of the desktop program to open. The programs compare a received name
// with these texts byte for byte, case included. Two tables: the long names of
// the connectors' requests and of the add-in menu, and the short names of the
// command line (a family letter, "D_" for a dictionary, "G_" for a guide).
// Both are constant data, set before any code runs.

#include "libappcore/ExportAppcore.h"

namespace CstApiQuorvel {

LIBAPPCORE_EXPORT extern char const *const kEditeurInterne;
LIBAPPCORE_EXPORT extern char const *const kModuleCorrecteur;
LIBAPPCORE_EXPORT extern char const *const kCorrecteurAutomatiqueCourriel;
LIBAPPCORE_EXPORT extern char const *const kDictionnairesPersonnels;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireDernierChoisi;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireParDefaut;
// The definitions dictionary and the definitions of multi-word expressions
// share one name, which opens the definitions dictionary.
LIBAPPCORE_EXPORT extern char const *const kDictionnaireDefinitions;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireDefinitionsLocutions;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireSynonymes;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireAntonymes;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireLocutions;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireCooccurrences;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireFamille;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireAnalogies;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireCitations;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireAnagrammes;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireConjugaison;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireHistorique;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireIllustrations;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireChampLexical;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireRimes;
LIBAPPCORE_EXPORT extern char const *const kGuideDernierChoisi;
LIBAPPCORE_EXPORT extern char const *const kGuideParDefaut;
LIBAPPCORE_EXPORT extern char const *const kGuideOrthographe;
LIBAPPCORE_EXPORT extern char const *const kGuideLexique;
LIBAPPCORE_EXPORT extern char const *const kGuideGrammaire;
LIBAPPCORE_EXPORT extern char const *const kGuideSyntaxe;
LIBAPPCORE_EXPORT extern char const *const kGuideStyle;
LIBAPPCORE_EXPORT extern char const *const kGuidePonctuation;
LIBAPPCORE_EXPORT extern char const *const kGuideTypographie;
LIBAPPCORE_EXPORT extern char const *const kGuideRedaction;
LIBAPPCORE_EXPORT extern char const *const kGuidePointsDeLangue;
LIBAPPCORE_EXPORT extern char const *const kGuideRectifications;
LIBAPPCORE_EXPORT extern char const *const kGuideHistorique;
LIBAPPCORE_EXPORT extern char const *const kGuidePhonetique;

} // namespace CstApiQuorvel

namespace CstApiQuorvelQ9 {

LIBAPPCORE_EXPORT extern char const *const kOutilCorrecteur;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireDernierChoisi;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireDefaut;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireDefinitions;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireSynonymes;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireAntonymes;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireCooccurrences;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireChampLexical;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireConjugaisons;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireFamille;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireCitations;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireHistorique;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireIllustrations;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireWikipedia;
LIBAPPCORE_EXPORT extern char const *const kDictionnaireRimes;
LIBAPPCORE_EXPORT extern char const *const kGuideDernierChoisi;
LIBAPPCORE_EXPORT extern char const *const kGuideDefaut;
LIBAPPCORE_EXPORT extern char const *const kGuideOrthographe;
LIBAPPCORE_EXPORT extern char const *const kGuideLexique;
LIBAPPCORE_EXPORT extern char const *const kGuideGrammaire;
LIBAPPCORE_EXPORT extern char const *const kGuideSyntaxe;
LIBAPPCORE_EXPORT extern char const *const kGuidePonctuation;
LIBAPPCORE_EXPORT extern char const *const kGuideStyle;
LIBAPPCORE_EXPORT extern char const *const kGuideRedaction;
LIBAPPCORE_EXPORT extern char const *const kGuideTypographie;
LIBAPPCORE_EXPORT extern char const *const kGuidePhonetique;
LIBAPPCORE_EXPORT extern char const *const kGuideHistorique;
LIBAPPCORE_EXPORT extern char const *const kGuidePointsDeLangue;

} // namespace CstApiQuorvelQ9
