// The titles and labels of the dictionary works: names of the works, page titles
// for a word, family and result-page titles, column headers and the labels of
// favourite results, all taken from the engine's linguistic catalogue ("LingL")
// in the interface language the caller asks for; and the names of inflections,
// which the language modules give.

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/FormatPositionnel.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/TypesOuvrages.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

constexpr std::string_view kDomaine = "LingL";

// A message of the catalogue, with or without a plural. The plural form is
// asked with the count the caller gives.
struct Message {
    std::string_view singulier;
    std::string_view pluriel;
    std::string_view contexte;

    constexpr Message(std::string_view texte, std::string_view contexte = {})
        : singulier(texte), contexte(contexte)
    {
    }
    constexpr Message(std::string_view singulier, std::string_view pluriel, std::string_view contexte)
        : singulier(singulier), pluriel(pluriel), contexte(contexte)
    {
    }

    bool EstVide() const { return singulier.empty(); }
    bool APluriel() const { return !pluriel.empty(); }
};

// The translated text, in UTF-8. An empty message gives the empty string.
std::string Traduis(ContextePerso const &contexte, eLangue langue, Message const &message, uint64_t nombre)
{
    if (message.EstVide())
        return {};
    if (message.APluriel())
        return Localiser(contexte, langue,
                         ChaineLocalisablePluriel(message.singulier, message.pluriel, message.contexte, kDomaine),
                         nombre);
    return Localiser(contexte, langue, ChaineLocalisable(message.singulier, message.contexte, kDomaine));
}

std::string EnUTF8(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

// Replaces "{1}", "{2}"... in one pass, leaving what the values hold untouched.
// Only used when a damaged translation defeats the positional format.
std::string RemplaceSimplement(std::string const &modele, std::initializer_list<std::string> valeurs)
{
    std::string sortie;
    for (std::size_t i = 0; i < modele.size(); ++i) {
        if (modele[i] == '{' && i + 2 < modele.size() && modele[i + 2] == '}' && modele[i + 1] >= '1' &&
            static_cast<std::size_t>(modele[i + 1] - '0') <= valeurs.size()) {
            sortie += valeurs.begin()[modele[i + 1] - '1'];
            i += 2;
            continue;
        }
        sortie += modele[i];
    }
    return sortie;
}

// The translated text is the positional format; the values are pushed in order.
UniChaine Formate(std::string const &modele, std::initializer_list<std::string> valeurs)
{
    std::optional<std::string> texte = EssaieFormatePositionnel(modele, valeurs);
    if (!texte)
        texte = RemplaceSimplement(modele, valeurs);
    return UniChaine(*texte, UniChaine::kCodageUTF8);
}

UniChaine Texte(ContextePerso const &contexte, eLangue langue, Message const &message, uint64_t nombre = 1)
{
    return UniChaine(Traduis(contexte, langue, message, nombre), UniChaine::kCodageUTF8);
}

// The count a plural message is asked with: the count itself for the works that
// follow it, else 2 so that the catalogue's plural entry is always used.
uint64_t NombrePourPluriel(int nb, bool suitLeNombre)
{
    return suitLeNombre && nb >= 0 ? static_cast<uint64_t>(nb) : 2;
}

bool EstOuvrage(eTypOuvrage type)
{
    return type >= kOuvrageAucun && type <= kOuvrageRimes;
}

constexpr std::string_view kWikipedia = "Wikipédia";
constexpr std::string_view kContexteWikipedia = "Nom de défaut du dico Wikipédia";
constexpr std::string_view kAvecPluriel = "Version avec pluriel";
constexpr std::string_view kMotCherche = "l'argument est le mot cherché";
constexpr Message kAccesControle("Accès contrôlé");

// The "none" texts of the works, by work kind (1 to 14); kind 13 has its name.
constexpr std::array<Message, 15> kAucun = {{
    {""},
    {"Aucune définition répertoriée"},
    {"Aucune locution répertoriée"},
    {"Aucun synonyme répertorié"},
    {"Aucun antonyme répertorié"},
    {"Aucune conjugaison"},
    {"Aucune cooccurrence répertoriée"},
    {"Aucun champ lexical répertorié"},
    {"Aucune famille répertoriée"},
    {"Aucun historique répertorié"},
    {"Aucune citation répertoriée"},
    {"Aucun résultat"},
    {"Aucune illustration répertoriée"},
    {kWikipedia, kContexteWikipedia},
    {"Aucune rime répertoriée"},
}};

// The names of the works: for the work in general (count -1), and for a count.
struct NomOuvrage {
    Message general;
    Message compte;
    // Whether the plural follows the count (else it is always the plural).
    bool suitLeNombre;
};

constexpr std::array<NomOuvrage, 15> kNoms = {{
    {{""}, {""}, false},
    {{"Définitions", "Nom de défaut du dico de définitions"},
     {"Définition", "Définitions", "Nom singulier ou pluriel de défaut du dico de définitions"},
     true},
    {{"Locutions"}, {"Locution", "Locutions", kAvecPluriel}, false},
    {{"Synonymes", "Nom de défaut du dico de synonymes"}, {"Synonyme", "Synonymes", kAvecPluriel}, false},
    {{"Antonymes", "Nom de défaut du dico d'antonymes"},
     {"Antonyme", "Antonymes", "Nom singulier ou pluriel de défaut du dico d'antonymes"},
     false},
    {{"Conjugaison"}, {"Conjugaison"}, false},
    {{"Cooccurrences", "Nom de défaut du dico de cooccurrences"},
     {"Cooccurrence", "Cooccurrences", kAvecPluriel},
     false},
    {{"Champ lexical"}, {"Champ lexical"}, false},
    {{"Famille", "Nom de défaut du dico des familles"},
     {"Famille", "Familles", "Nom singulier ou pluriel de défaut du dico de familles"},
     true},
    {{"Historique"}, {"Historique"}, false},
    {{"Citations", "Nom de défaut du dico de citations"}, {"Citation", "Citations", kAvecPluriel}, false},
    // The results are named in the plural in general, and so with a count.
    {{"Résultat", "Résultats", kAvecPluriel}, {"Résultats"}, false},
    {{"Illustrations", "Nom de défaut du dico d'illustrations"},
     {"Illustration", "Illustrations", kAvecPluriel},
     false},
    {{kWikipedia, kContexteWikipedia}, {kWikipedia, kContexteWikipedia}, false},
    {{"Rimes", "Nom de défaut du dico de rimes"}, {"Rime", "Rimes", kAvecPluriel}, false},
}};

// The page titles for a word, by work kind; families have their own title, and
// neither kind 0 nor the search results have one.
constexpr std::array<Message, 15> kTitres = {{
    {""},
    {"Définition de {1}", "Définitions de {1}", kMotCherche},
    {"Locution de {1}", "Locutions de {1}", kMotCherche},
    {"Synonyme de {1}", "Synonymes de {1}", kMotCherche},
    {"Antonyme de {1}", "Antonymes de {1}", kMotCherche},
    {"Conjugaison de {1}", kMotCherche},
    {"Cooccurrence de {1}", "Cooccurrences de {1}", kMotCherche},
    {"Champ lexical de {1}", kMotCherche},
    {""},
    {"Historique de {1}", kMotCherche},
    {"Citation avec {1}", "Citations avec {1}", kMotCherche},
    {""},
    {"Illustration de {1}", "Illustrations de {1}", kMotCherche},
    {"Wikipédia de {1}", kMotCherche},
    {"Rime avec {1}", "Rimes avec {1}", kMotCherche},
}};

// The restricted titles, by work kind, and the texts of the works the user
// chose to hide. The space before each colon is a no-break space.
struct TitreRestreint {
    Message restreint;
    Message masque;
};

constexpr std::array<TitreRestreint, 15> kTitresRestreints = {{
    {{""}, {""}},
    {{"Définitions\u00A0: accès contrôlé"}, {""}},
    {{""}, {""}},
    {{"Synonymes\u00A0: accès contrôlé"}, {""}},
    {{"Antonymes\u00A0: accès contrôlé"}, {""}},
    {{"Conjugaisons\u00A0: accès contrôlé"}, {""}},
    {{"Cooccurrences\u00A0: accès contrôlé"}, {"Cooccurrences non affichées"}},
    {{"Champ lexical\u00A0: accès contrôlé"}, {"Champ lexical non affiché"}},
    {{""}, {""}},
    {{"Historique\u00A0: accès contrôlé"}, {""}},
    {{"Citations\u00A0: accès contrôlé"}, {""}},
    {{""}, {""}},
    {{"Illustrations\u00A0: accès contrôlé"}, {""}},
    {{""}, {""}},
    {{"Rimes\u00A0: accès contrôlé"}, {"Rimes non affichées"}},
}};

// The labels of favourite results, by result kind.
constexpr std::string_view kContexteCategCourte = "Chaine utilisée comme catégorie courte d'un résultat";
constexpr std::string_view kContexteCategLongue = "Chaine utilisée comme catégorie longue d'un résultat";
constexpr std::array<Message, 3> kCategsCourtes = {{
    {"var.", kContexteCategCourte},
    {"multim.", kContexteCategCourte},
    {"crit.", kContexteCategCourte},
}};
constexpr std::array<Message, 3> kCategsLongues = {{
    {"variables", kContexteCategLongue},
    {"multimot", kContexteCategLongue},
    {"critères", kContexteCategLongue},
}};

UniChaine CategFavori(ContextePerso const &contexte, eTypResultat type, eLangue langue,
                      std::array<Message, 3> const &table)
{
    if (type < kResultatVariables || type > kResultatCriteres)
        return UniChaine();
    return Texte(contexte, langue, table[static_cast<std::size_t>(type)]);
}

std::string Decimal(int nombre)
{
    return std::to_string(nombre);
}

} // namespace

UniChaine InterfaceRovavo::DonneNomOuvrage(ContextePerso const &contexte, eTypOuvrage type, int nb, bool restreint,
                                           eLangue langue)
{
    if (nb == 0) {
        if (restreint)
            return type == kOuvrageEncyclopedie ? Texte(contexte, langue, {kWikipedia, kContexteWikipedia})
                                                : DonneChaineAccesControle(contexte, langue);
        return EstOuvrage(type) ? Texte(contexte, langue, kAucun[static_cast<std::size_t>(type)]) : UniChaine();
    }
    if (!EstOuvrage(type))
        return UniChaine();
    NomOuvrage const &nom = kNoms[static_cast<std::size_t>(type)];
    if (nb == -1)
        return Texte(contexte, langue, nom.general, 2);
    return Texte(contexte, langue, nom.compte, NombrePourPluriel(nb, nom.suitLeNombre));
}

UniChaine InterfaceRovavo::DonneTitreOuvrage(ContextePerso const &contexte, eTypOuvrage type, int nb,
                                             bool restreint, UniChaine const &mot, eLangue langue, bool masque)
{
    if (!EstOuvrage(type))
        return UniChaine();
    auto const i = static_cast<std::size_t>(type);
    if (nb == 0) {
        if (restreint) {
            TitreRestreint const &titre = kTitresRestreints[i];
            return Texte(contexte, langue, masque && !titre.masque.EstVide() ? titre.masque : titre.restreint);
        }
        switch (type) {
        case kOuvrageConjugaison:
            return Formate(Traduis(contexte, langue, {"Aucune conjugaison pour {1}", kMotCherche}, 1),
                           {EnUTF8(mot)});
        case kOuvrageAucun:
        case kOuvrageFamille:
        case kOuvrageResultats:
        case kOuvrageEncyclopedie:
            return UniChaine();
        default:
            return Texte(contexte, langue, kAucun[i]);
        }
    }
    Message const &titre = kTitres[i];
    if (titre.EstVide())
        return UniChaine();
    // Only the definitions follow the count; -1 (the work in general) is plural.
    uint64_t const nombre = NombrePourPluriel(nb, type == kOuvrageDefinitions);
    return Formate(Traduis(contexte, langue, titre, nombre), {EnUTF8(mot)});
}

UniChaine InterfaceRovavo::DonneTitreFamille(ContextePerso const &contexte, int nbFamilles, bool restreint,
                                             UniChaine const &mot, eLangue langue, bool masque)
{
    if (nbFamilles >= 2) {
        // The catalogue key carries U+00C3 U+00A0 where French has "à": it is
        // the key the translations are filed under, so it must stay so.
        constexpr Message kFamilles("Familles ({1}) de {2}",
                                    "l'argument 1 est le nombre de familles, sup\u00e9rieur \u00C3\u00A0 1; "
                                    "l'argument 2 est le mot cherch\u00e9");
        return Formate(Traduis(contexte, langue, kFamilles, 1), {Decimal(nbFamilles), EnUTF8(mot)});
    }
    if (nbFamilles != 0)
        return Formate(Traduis(contexte, langue, {"Famille de {1}", kMotCherche}, 1), {EnUTF8(mot)});
    if (!restreint)
        return Texte(contexte, langue, kAucun[kOuvrageFamille]);
    return Texte(contexte, langue, masque ? Message("Famille non affichée") : Message("Famille\u00A0: accès contrôlé"));
}

UniChaine InterfaceRovavo::DonneTitreMotInconnu(ContextePerso const &contexte, int nb, eChaineTitreMotInconnu type,
                                                eLangue langue)
{
    switch (type) {
    case kTitrePressePapier:
        return Texte(contexte, langue, {"Résultats extraits du presse-papier"});
    case kTitrePressePapierAvecNombre:
        return Formate(Traduis(contexte, langue, {"Résultats extraits du presse-papier ({1})"}, 1), {Decimal(nb)});
    case kTitreMultimotsAvecNombre:
        return Formate(
            Traduis(contexte, langue, {"Résultats multimots ({1})", "l'argument est le nombre de résultats"}, 1),
            {Decimal(nb)});
    case kTitreMotInconnu:
        return Texte(contexte, langue, {"Mot inconnu"});
    default:
        return UniChaine();
    }
}

UniChaine InterfaceRovavo::DonneChaineAccesControle(ContextePerso const &contexte, eLangue langue)
{
    return Texte(contexte, langue, kAccesControle);
}

UniChaine InterfaceRovavo::DonneChaineAbregeeCategorie(ContextePerso const &contexte, eLangue langue)
{
    return Texte(contexte, langue, {"Cat.", "Titre de colonne abrégé pour le tri par catégorie dans les familles"});
}

UniChaine InterfaceRovavo::DonneChaineEnteteForce(ContextePerso const &contexte, eLangue langue)
{
    return Texte(contexte, langue,
                 {"Force", "Titre de colonne pour le tri par force dans les cooccurrences, champ lexical..."});
}

UniChaine InterfaceRovavo::DonneChaineEnteteFrequence(ContextePerso const &contexte, eLangue langue)
{
    return Texte(contexte, langue, {"Fréquence", "Titre de colonne Fréquence dans les rimes"});
}

UniChaine InterfaceRovavo::DonneChaineEnteteTraduction(ContextePerso const &contexte, eLangue langue)
{
    return Texte(contexte, langue, {"Traduction", "Titre de colonne Traduction dans les cooccurrences"});
}

UniChaine InterfaceRovavo::DonneChaineEnteteTranscription(ContextePerso const &contexte, eLangue langue)
{
    return Texte(contexte, langue, {"Transcription", "Titre de colonne Transcription dans les rimes"});
}

UniChaine InterfaceRovavo::DonneChaineSuppletif(ContextePerso const &contexte, eLangue langue)
{
    return Texte(contexte, langue, {"supplétif"});
}

UniChaine InterfaceRovavo::DonneChaineCategCourteFavoriResultat(ContextePerso const &contexte, eTypResultat type,
                                                                eLangue langue)
{
    return CategFavori(contexte, type, langue, kCategsCourtes);
}

UniChaine InterfaceRovavo::DonneChaineCategLongueFavoriResultat(ContextePerso const &contexte, eTypResultat type,
                                                                eLangue langue)
{
    return CategFavori(contexte, type, langue, kCategsLongues);
}

UniChaine InterfaceRovavoImpl::DonneChaineFlexion(uint16_t const &flexion, uint32_t categ, eLangue langue,
                                                  eTypForme typeForme)
{
    auto *interface = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(langue));
    if (interface == nullptr)
        return UniChaine();
    return UniChaine(interface->DonneChaineFlexionModule(interface->DonneContextePerso(), flexion, categ, typeForme));
}

int32_t InterfaceRovavoImpl::DonneOrdreFlexion(uint16_t const &flexion, eLangue langue)
{
    auto *interface = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(langue));
    return interface ? interface->DonneOrdreFlexionModule(flexion) : 0;
}

nbk::ChaineN InterfaceRovavoImpl::DonneChaineFlexionModule(ContextePerso const &, uint16_t, uint32_t, eTypForme)
{
    return nbk::ChaineN();
}

int32_t InterfaceRovavoImpl::DonneOrdreFlexionModule(uint16_t)
{
    return 0;
}
