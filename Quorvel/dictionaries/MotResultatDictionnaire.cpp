/*
 * Builds the records that the dictionary lists draw, and supplies the translated labels of the
 * search menus. CreeMotResultatDictionnaire takes over an engine word, turns its format mask into
 * display flags, fills in the texts and, on request, finds a summary or a message to stand for it.
 * The message is chosen from the short category, so the categories have to be filled in before it.
 * The label functions are plain look-ups by operator or kind that give an empty text for values
 * they do not know; their short overloads use the application's locale.
 */
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"

#include <string_view>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InfosAffichageMot.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OperateurCritereMot.h"
#include "libparlance/types/ValeursLexicales.h"

namespace Dictionnaire {

MotResultat::MotResultat() = default;

MotResultat::~MotResultat() = default;

bool MotResultat::EstMotInconnu() const
{
    // A record without an engine word answers false: it is empty, not unknown.
    return motResultat && (motResultat->MasqueFormat() & 0x4) != 0;
}

int MotResultat::DonneCategorie() const
{
    return motResultat ? static_cast<int>(motResultat->NoCateg()) : -1;
}

} // namespace Dictionnaire

namespace {

constexpr std::string_view kDomaine = "Quorvel";

// A text of the program's catalogue under a locale; the translator comments
// sit in the catalogues.
UniChaine Traduis(std::string_view identifiant, DLocale const &locale)
{
    return UniChaine(LocalisateurContextuel(ChaineLocalisable(identifiant, std::string_view(), kDomaine),
                                            DonneContexteLocalisationApplication(), locale));
}

// Access control hides censurable words: the filtering level 1 of the engine
// preferences.
bool AccesControle(PrefsLing const &prefs)
{
    return static_cast<int32_t>(prefs.DonneNiveauFiltrage()) == 1;
}

bool DeuxLanguesActives(PrefsLingPub const &prefs)
{
    return prefs.LangueEstActive(eLangue::Francais) && prefs.LangueEstActive(eLangue::Anglais);
}

// The message that stands for a missing summary, chosen by the short category.
UniChaine MessageSansResume(UniChaine const &categorieCourte, bool deuxLangues, eLangue langue)
{
    DLocale const locale = DonneLocaleApplication();
    struct Messages {
        std::string_view francais, anglais, seul;
    };
    // Stays null for a category that has no message, which then gives an empty text.
    Messages const *choisis = nullptr;
    static constexpr Messages kInconnu{"Aucun résultat exact en français", "Aucun résultat exact en anglais",
                                       "Mot inconnu"};
    static constexpr Messages kMultimot{"Recherche multimot en français", "Recherche multimot en anglais",
                                        "Recherche multimot"};
    static constexpr Messages kVariables{"Recherche par variables en français", "Recherche par variables en anglais",
                                         "Recherche par variables"};
    // An empty category selects the "no exact result" wording. The other two are recognised by
    // comparing displayed texts, so the keys are translated first; a category produced under
    // another locale might match neither.
    if (categorieCourte.EstVide())
        choisis = &kInconnu;
    else if (categorieCourte == Traduis("multimot", locale))
        choisis = &kMultimot;
    else if (categorieCourte == Traduis("variables", locale))
        choisis = &kVariables;
    if (choisis == nullptr)
        return UniChaine();
    // With a single active language the wording need not name it. With both, the searched language
    // picks the text, and a language other than French or English gets none.
    if (!deuxLangues)
        return Traduis(choisis->seul, locale);
    if (langue == eLangue::Francais)
        return Traduis(choisis->francais, locale);
    if (langue == eLangue::Anglais)
        return Traduis(choisis->anglais, locale);
    return UniChaine();
}

// The note line of a proposed word: the summary the works list shows for it,
// the definitions' first (kind 13; the installed data writes its definitions
// summaries as kind 1), else the first other work's in the list's order. Few
// words have a definitions summary (French has no definitions data), and a
// proposal without any note tells the user nothing of what the word offers.
UniChaine ResumeDeListe(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const *mot)
{
    UniChaine resume = interface.DonneResumePourMotEtOuvrage(mot, 13, 0);
    if (!resume.EstVide())
        return resume;
    nbk::ListeT<ResumesDicos::Resume> resumes;
    // resume is known to be empty here, so returning it means that no summary was found.
    if (!interface.DonneResumesPourMot(mot, &resumes, true, false))
        return resume;
    // The order of this table decides, not the order in which the engine lists the summaries:
    // given kinds 4, 3 and 1, kind 1 is shown. Blank summaries are passed over, and a kind missing
    // from the table is not shown.
    static constexpr int kOrdre[] = {13, 1, 3, 4, 10, 5, 6, 11, 8, 9, 14};
    for (int const type : kOrdre)
        for (ResumesDicos::Resume const &r : resumes)
            if (static_cast<int>(r.type) == type && !r.ChaineResume().EstVide())
                return UniChaine(r.ChaineResume());
    return resume;
}

} // namespace

Dictionnaire::MotResultat *CreeMotResultatDictionnaire(InterfaceRovavo &interface, InterfaceRovavo_MotResultat *mot,
                                                       bool texteDuMoteur, bool avecResume, eLangue langue)
{
    auto *resultat = new Dictionnaire::MotResultat;
    // The record owns the word from here on; mot stays usable below because the record lives until
    // it is returned.
    resultat->motResultat.reset(mot);
    if (mot == nullptr)
        return resultat;
    using M = Dictionnaire::MotResultat;
    uint32_t const masque = mot->MasqueFormat();
    bool const accesControle = AccesControle(interface.DonnePrefsPrivees());
    // The word is marked only when both conditions hold: access control is on and the word itself
    // is censurable.
    bool const censure = accesControle && mot->EstCensurable();
    uint32_t drapeaux = 0;
    // The display flags have their own numbering and are not the mask's bits: mask 0x1 becomes
    // flag 0x4, and a mask of 0x104 gives red and green, 0x11, for a word that is neither censored
    // nor from a personal dictionary.
    if ((masque & (0x4 | 0x10)) != 0 || censure)
        drapeaux |= M::kDrapeauRouge;
    if (mot->VientDeDicoPerso())
        drapeaux |= M::kDrapeauBleu;
    if ((masque & 0x1) != 0)
        drapeaux |= M::kDrapeauMasque1;
    if ((masque & 0x2) != 0)
        drapeaux |= M::kDrapeauMasque2;
    if ((masque & 0x100) != 0)
        drapeaux |= M::kDrapeauVert;
    if ((masque & 0x200) != 0)
        drapeaux |= M::kDrapeauSansComplement;
    resultat->drapeaux = drapeaux;

    if (texteDuMoteur) {
        // Fills the three texts of the record directly through its fields.
        libparlance::DonneInfosAffichageMot(interface, mot, resultat->texte, resultat->categorieLongue,
                                            resultat->categorieCourte);
    } else {
        resultat->texte = mot->ChaineMot();
        resultat->categorieCourte = libparlance::DonneCategorieMot(interface, mot, true, true, true);
        // The fallback matters beyond display: MessageSansResume reads an empty short category as
        // an unknown word, so the word's own category is tried before it is left empty.
        if (resultat->categorieCourte.EstVide())
            resultat->categorieCourte = mot->ChaineCateg();
        resultat->categorieLongue = libparlance::DonneCategorieLongueMot(interface, mot, true, true, true);
    }
    resultat->formeCanonique = mot->FormeCanonique();
    resultat->etiquette = mot->Etiquette();
    resultat->categoriePourTri = mot->ChaineCategPourTri();
    resultat->nombreLettres = mot->NombreDeLettres(true);
    resultat->noInsertion = mot->NoInsertion();
    resultat->terminaison = mot->Terminaison();

    if (avecResume) {
        // The summaries are reached through the concrete implementation. With another
        // implementation the summary stays empty and the messages below take over.
        if (auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface))
            resultat->resume = ResumeDeListe(*impl, mot);
        // Mask bit 0x400 suppresses the replacement message, so such a word can end with an empty
        // second line.
        if (resultat->resume.EstVide() && (masque & 0x400) == 0) {
            // The access-control text comes before the ordinary message, which would otherwise
            // describe the search instead of the reason.
            if (censure)
                resultat->resume = InterfaceRovavo::DonneChaineAccesControle(interface.DonneContextePerso(), langue);
            else
                resultat->resume =
                    MessageSansResume(resultat->categorieCourte, DeuxLanguesActives(interface.DonnePrefs()), langue);
        }
    }
    return resultat;
}

UniChaine DonneTitreGroupeRecherche(ContextePerso const &contexte, int operateur, eLangue langue)
{
    return DonneTitreGroupeRecherche(contexte, operateur, langue, DonneLocaleApplication());
}

UniChaine DonneTitreGroupeRecherche(ContextePerso const &contexte, int operateur, eLangue langue,
                                    DLocale const &locale)
{
    using namespace rechercheavancee;
    // The exclusive operators share the title of their plain form. RegroupePropositions places
    // results by comparing these titles, so the same arguments must keep giving the same text, and
    // two different groups need different titles.
    switch (operateur) {
    case kCorrespond:
        // Only this group names its language, and only while French and English are both active;
        // the language is ignored for the other operators.
        if (!DeuxLanguesActives(contexte.DonnePrefs()))
            return Traduis("Suggestions", locale);
        if (langue == eLangue::Francais)
            return Traduis("Suggestions (français)", locale);
        if (langue == eLangue::Anglais)
            return Traduis("Suggestions (anglais)", locale);
        return UniChaine();
    case kCommencePar:
    case kCommenceParExclusif: return Traduis("Mot commence par", locale);
    case kContient:
    case kContientExclusif: return Traduis("Mot contient", locale);
    case kTerminePar:
    case kTermineParExclusif: return Traduis("Mot se termine par", locale);
    default: return UniChaine();
    }
}

UniChaine DonneLibelleSousRecherche(int sorte)
{
    return DonneLibelleSousRecherche(sorte, DonneLocaleApplication());
}

UniChaine DonneLibelleSousRecherche(int sorte, DLocale const &locale)
{
    static constexpr std::string_view kSortes[] = {"Complètes", "Partielles", "Avec lettres ajoutées",
                                                   "Avec ajouts et retraits", "Avec substitutions"};
    // The index comes from the caller, so both ends are checked: -1 and 5 give an empty text, 0 to
    // 4 a label.
    if (sorte < 0 || sorte >= static_cast<int>(std::size(kSortes)))
        return UniChaine();
    return Traduis(kSortes[sorte], locale);
}

UniChaine DonneLibelleModeRecherche(int operateur)
{
    return DonneLibelleModeRecherche(operateur, DonneLocaleApplication());
}

UniChaine DonneLibelleModeRecherche(int operateur, DLocale const &locale)
{
    using namespace rechercheavancee;
    // Unlike the group titles, these names tell the exclusive modes from the plain ones, and they
    // include the anagram mode.
    switch (operateur) {
    case kCorrespond: return Traduis("Recherche", locale);
    case kCommencePar: return Traduis("Commence par", locale);
    case kCommenceParExclusif: return Traduis("Commence par (exclusif)", locale);
    case kContient: return Traduis("Mot contient", locale);
    case kContientExclusif: return Traduis("Contient (exclusif)", locale);
    case kTerminePar: return Traduis("Se termine par", locale);
    case kTermineParExclusif: return Traduis("Se termine par (exclusif)", locale);
    case kAnagramme: return Traduis("Anagrammes", locale);
    default: return UniChaine();
    }
}
