#include "libappcore/connector/CstApiQuorvel.h"

// Constant-initialised: readable from any constructor that runs at load.
namespace CstApiQuorvel {

char const *const kEditeurInterne = "NouveauDocument";
char const *const kModuleCorrecteur = "Correcteur";
char const *const kCorrecteurAutomatiqueCourriel = "CorrecteurAutomatiqueCourriel";
char const *const kDictionnairesPersonnels = "DictionnairePersonnel";
char const *const kDictionnaireDernierChoisi = "DictionnaireDernierChoisi";
char const *const kDictionnaireParDefaut = "DictionnaireParDefaut";
char const *const kDictionnaireDefinitions = "Definitions";
char const *const kDictionnaireDefinitionsLocutions = "Definitions";
char const *const kDictionnaireSynonymes = "Synonymes";
char const *const kDictionnaireAntonymes = "Antonymes";
char const *const kDictionnaireLocutions = "Locutions";
char const *const kDictionnaireCooccurrences = "Cooccurrences";
char const *const kDictionnaireFamille = "Famille";
char const *const kDictionnaireAnalogies = "Analogies";
char const *const kDictionnaireCitations = "Citations";
char const *const kDictionnaireAnagrammes = "Anagrammes";
char const *const kDictionnaireConjugaison = "Conjugaison";
char const *const kDictionnaireHistorique = "DictionnaireHistorique";
char const *const kDictionnaireIllustrations = "Illustrations";
char const *const kDictionnaireChampLexical = "ChampLexical";
char const *const kDictionnaireRimes = "Rimes";
char const *const kGuideDernierChoisi = "GuideDernierChoisi";
char const *const kGuideParDefaut = "GuideParDefaut";
char const *const kGuideOrthographe = "Orthographe";
char const *const kGuideLexique = "Lexique";
char const *const kGuideGrammaire = "Grammaire";
char const *const kGuideSyntaxe = "Syntaxe";
char const *const kGuideStyle = "Style";
char const *const kGuidePonctuation = "Ponctuation";
char const *const kGuideTypographie = "Typographie";
char const *const kGuideRedaction = "Redaction";
char const *const kGuidePointsDeLangue = "PointsDeLangue";
char const *const kGuideRectifications = "Rectifications";
char const *const kGuideHistorique = "GuideHistorique";
char const *const kGuidePhonetique = "GuidePhonetique";

} // namespace CstApiQuorvel

namespace CstApiQuorvelQ9 {

char const *const kOutilCorrecteur = "C";
char const *const kDictionnaireDernierChoisi = "D";
char const *const kDictionnaireDefaut = "D_Defaut";
char const *const kDictionnaireDefinitions = "D_Definitions";
char const *const kDictionnaireSynonymes = "D_Synonymes";
char const *const kDictionnaireAntonymes = "D_Antonymes";
char const *const kDictionnaireCooccurrences = "D_Cooccurrences";
char const *const kDictionnaireChampLexical = "D_ChampLexical";
char const *const kDictionnaireConjugaisons = "D_Conjugaison";
char const *const kDictionnaireFamille = "D_Famille";
char const *const kDictionnaireCitations = "D_Citations";
char const *const kDictionnaireHistorique = "D_Historique";
char const *const kDictionnaireIllustrations = "D_Illustrations";
char const *const kDictionnaireWikipedia = "D_Wikipedia";
char const *const kDictionnaireRimes = "D_Rimes";
char const *const kGuideDernierChoisi = "G";
char const *const kGuideDefaut = "G_Defaut";
char const *const kGuideOrthographe = "G_Orthographe";
char const *const kGuideLexique = "G_Lexique";
char const *const kGuideGrammaire = "G_Grammaire";
char const *const kGuideSyntaxe = "G_Syntaxe";
char const *const kGuidePonctuation = "G_Ponctuation";
char const *const kGuideStyle = "G_Style";
char const *const kGuideRedaction = "G_Redaction";
char const *const kGuideTypographie = "G_Typographie";
char const *const kGuidePhonetique = "G_Phonetique";
char const *const kGuideHistorique = "G_Historique";
char const *const kGuidePointsDeLangue = "G_PointsDeLangue";

} // namespace CstApiQuorvelQ9
