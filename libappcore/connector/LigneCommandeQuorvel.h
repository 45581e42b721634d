#pragma once

// The command-line vocabulary shared by the programs: the option prefixes, the
// words of each option and the list of tool names that the command-line help
// prints. Not exported: every deliverable that includes this header builds its
// own set when it is loaded, over the static literals (nothing is copied).
// An option is written as one of the prefixes followed by one of its words,
// compared exactly ("-o", "--outil", "/tool").

#include <string_view>
#include <vector>

#include "libcorekit/strings/TagStatique.h"
#include "libcorekit/strings/UniChaine.h"

namespace LigneCommandeQuorvel {

namespace detail {
inline UniChaine Mot(std::u16string_view texte)
{
    return UniChaine(texte, TagStatique());
}
} // namespace detail

using Mots = std::vector<UniChaine>;

inline Mots const kPrefixes{detail::Mot(u"-"), detail::Mot(u"--"), detail::Mot(u"/")};
inline Mots const kOutil{detail::Mot(u"o"), detail::Mot(u"outil"), detail::Mot(u"tool"), detail::Mot(u"p_outil")};
// Short for the tool option with the value "dictionnaires", and "guides".
inline Mots const kDictionnaires{detail::Mot(u"d")};
inline Mots const kGuides{detail::Mot(u"g")};
inline Mots const kAutomatisation{detail::Mot(u"activex"), detail::Mot(u"embedding"), detail::Mot(u"automation")};
inline Mots const kQuitter{detail::Mot(u"q"), detail::Mot(u"quitter"), detail::Mot(u"quit")};
inline Mots const kSilence{detail::Mot(u"silence")};
inline Mots const kAPropos{detail::Mot(u"apropos")};
inline Mots const kChaine{detail::Mot(u"c"), detail::Mot(u"s"), detail::Mot(u"chaine"), detail::Mot(u"string"),
                          detail::Mot(u"p_chaine")};
inline Mots const kFichier{detail::Mot(u"f"), detail::Mot(u"fichier"), detail::Mot(u"file")};
inline Mots const kDossier{detail::Mot(u"dir"), detail::Mot(u"dossier"), detail::Mot(u"directory")};
inline Mots const kPressePapier{detail::Mot(u"p"), detail::Mot(u"clipboard")};
inline Mots const kModule{detail::Mot(u"m"), detail::Mot(u"module"), detail::Mot(u"p_module")};
inline Mots const kIdentificateur{detail::Mot(u"i"), detail::Mot(u"identificateur"),
                                  detail::Mot(u"p_identificateur")};
inline Mots const kOptionsVorlink{detail::Mot(u"ov"), detail::Mot(u"optionsvorlink")};
inline Mots const kQuorvelInstalle{detail::Mot(u"qi"), detail::Mot(u"quorvelinstalle")};
inline Mots const kAide{detail::Mot(u"a"), detail::Mot(u"h"), detail::Mot(u"?"), detail::Mot(u"aide"),
                        detail::Mot(u"help")};
inline Mots const kVersion{detail::Mot(u"v"), detail::Mot(u"version")};
inline Mots const kLangue{detail::Mot(u"l"), detail::Mot(u"langue")};
inline Mots const kPourOuvrirCorrecteur{detail::Mot(u"pourOuvrirCorrecteur")};
// The main program started for the e-mail check.
inline Mots const kLancementVigimel{detail::Mot(u"lancementVigimel")};
inline Mots const kPasVerificationInstallationTexteurs{detail::Mot(u"PasVerificationInstallationTexteurs")};
inline Mots const kDesinstallation{detail::Mot(u"Desinstallation")};
inline Mots const kTestDePerformance{detail::Mot(u"TestDePerformance")};
inline Mots const kFichierSortie{detail::Mot(u"FichierSortie")};

// What the help prints after its heading "OUTILS": the short tool names in two
// columns, one line feed after every line.
inline UniChaine const kListeOutilsAide(u":\n"
                                        u"• Correcteur\n"
                                        u"\n"
                                        u"• D_Definitions \t \t \t • D_Conjugaison \n"
                                        u"• D_Synonymes \t \t \t • D_Famille \n"
                                        u"• D_Antonymes \t \t \t • D_Citations \n"
                                        u"• D_Cooccurrences \t \t • D_Historique \n"
                                        u"• D_ChampLexical \t \t • D_Wikipedia \n"
                                        u"• D_Rimes\n"
                                        u"\n"
                                        u"• G_Orthographe \t \t • G_Redaction \n"
                                        u"• G_Lexique \t \t \t • G_Typographie\t \n"
                                        u"• G_Grammaire \t \t \t • G_Phonetique \n"
                                        u"• G_Syntaxe \t \t \t • G_Historique \n"
                                        u"• G_Ponctuation \t \t \t • G_PointsDeLangue \n"
                                        u"• G_Style \n",
                                        TagStatique());

// Whether the argument is one of the prefixes followed by one of the words.
inline bool EstOption(UniChaine const &argument, Mots const &mots)
{
    for (UniChaine const &prefixe : kPrefixes) {
        if (!argument.CommencePar(prefixe))
            continue;
        UniChaine const mot = argument.SousChaine(prefixe.Longueur());
        for (UniChaine const &m : mots)
            if (mot == m)
                return true;
    }
    return false;
}

} // namespace LigneCommandeQuorvel
