/*
 * Chooses the lexical interface for the loaded language modules and answers look-ups that need no
 * language-specific rules. A look-up fills an options table, gathers the matching forms from the
 * dictionaries of a language mask, and passes them to TraduisListe, which sorts them and turns
 * them into word results. The methods that return one word take it out of such a list, put null in
 * its place and free the rest. Preferences and dictionaries are reached through the personal
 * context, which must be set before any look-up. Words handed back as plain pointers belong to the
 * caller.
 */
#include "libparlance/lexical/InterfaceRovavoImpl.h"

#include <algorithm>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/forms/CompareInfoFormeDico.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace {

using ListeFormes = nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>>;

// Null entries are harmless here. The methods that keep one word rely on this: they set its slot
// to null and then free the whole list.
void Libere(std::list<InterfaceRovavo_MotResultat *> &liste)
{
    for (InterfaceRovavo_MotResultat *mot : liste)
        delete mot;
    liste.clear();
}

// The forms of the text in every dictionary of the languages of the mask: all
// of them, or the main ones only.
ListeFormes FormesDesDicos(rdico::GestionnaireRechercheDico const &gestionnaire, UniChaine const &texte,
                           rdico::GestionnaireRechercheDico::TableOptions const &options, unsigned masque,
                           bool tousLesDicos)
{
    // The dictionaries are walked one after another and all append to the same list, so the forms
    // come out grouped by dictionary. TraduisListe puts them in order later.
    ListeFormes formes;
    nbk::ChaineN const cherche(texte.Texte());
    auto it = gestionnaire.IterRechercheDicos(masque, tousLesDicos ? rdico::GestionnaireRechercheDico::kFiltreTous
                                                                   : rdico::GestionnaireRechercheDico::kFiltrePrincipaux);
    while (it.Prochain())
        it.Objet()->DonneMots(cherche, options, formes, nullptr);
    return formes;
}

} // namespace

InterfaceRovavoImpl::~InterfaceRovavoImpl() = default;

// With no module the caller gets an interface without language, with one module that module's own
// interface, and with two or more the multilingual one. The caller owns the object;
// CreeInstanceUnique returns the same thing in a smart pointer.
InterfaceRovavoImpl *InterfaceRovavoImpl::CreeInstance(ContextePerso const &contexte)
{
    std::vector<LibparlanceAbs *> const &modules = DonneModulesDeLangueCharges();
    if (modules.empty())
        return new InterfaceRovavoSansLangue(contexte);
    if (modules.size() == 1)
        return modules.front()->CreeInterfaceRovavo(contexte, nullptr);
    return new InterfaceRovavoML(contexte);
}

std::unique_ptr<InterfaceRovavo> InterfaceRovavoImpl::CreeInstanceUnique(ContextePerso const &contexte)
{
    return std::unique_ptr<InterfaceRovavo>(CreeInstance(contexte));
}

// The preferences and dictionaries are read through this pointer at each call, so look-ups use the
// new context from here on.
void InterfaceRovavoImpl::MetsContextePerso(ContextePerso const *nouveau)
{
    contexte = nouveau;
}

void InterfaceRovavoImpl::PrendsContextePerso(ContextePerso const *nouveau)
{
    contexte = nouveau;
}

rdico::GestionnaireRechercheDico const &InterfaceRovavoImpl::DonneGestionnaireRechercheDico() const
{
    return contexte->DonneGestionnaireRechercheDico();
}

PrefsLingPub const &InterfaceRovavoImpl::DonnePrefs() const
{
    return contexte->DonnePrefs();
}

PrefsLing const &InterfaceRovavoImpl::DonnePrefsPrivees() const
{
    return contexte->DonnePrefsPrivees();
}

// Tries each string under which the word can have homographs and stops at the first that finds
// one.
bool InterfaceRovavoImpl::AHomographe(InterfaceRovavo_MotResultat const &mot)
{
    std::set<UniChaine> chaines;
    DonneChainesPourHomographes(mot, chaines);
    // The word's language alone is searched. Bit n stands for language value n, so value 2 gives
    // the mask 4.
    uint32_t const masque = 1u << static_cast<int32_t>(mot.DonneLangue());
    for (UniChaine const &chaine : chaines) {
        std::list<InterfaceRovavo_MotResultat *> homographes;
        // The true argument drops words equivalent to mot; otherwise the word would be found as
        // its own homograph.
        DonneListeHomographes(mot, chaine, homographes, true, masque);
        // The answer is noted before the list is freed, because Libere empties it.
        bool const trouve = !homographes.empty();
        Libere(homographes);
        if (trouve)
            return true;
    }
    return false;
}

// ---- Look-ups ----

void InterfaceRovavoImpl::DonneListeMotsSansRecuperation(UniChaine const &texte,
                                                         std::list<InterfaceRovavo_MotResultat *> &liste, bool,
                                                         bool tousLesDicos, bool rechercheDictionnaire,
                                                         bool rechercheAvancee, bool motEntier, unsigned masque)
{
    // Exactly one of the three filtering options is set, and the advanced search wins when both
    // flags are true.
    TableOptions options;
    if (rechercheAvancee)
        options.InsereOuRemplace(rdico::RechercheAAvancee, 1);
    else if (rechercheDictionnaire)
        options.InsereOuRemplace(rdico::RechercheDictionnaire, 1);
    else
        options.InsereOuRemplace(rdico::AucunFiltrage, 1);
    if (motEntier)
        options.InsereOuRemplace(rdico::MotEntier, 1);
    options.InsereOuRemplace(rdico::MalgrayCasse, 1);
    options.InsereOuRemplace(rdico::MalgrayVariante, 1);
    // The mask is used twice: as an option the dictionaries read, and in FormesDesDicos to choose
    // which dictionaries are walked.
    options.InsereOuRemplace(rdico::BitsLanguesActives, masque);
    options.InsereOuRemplace(rdico::AvecCensure, DonnePrefs().DonneNiveauFiltrage() == 1 ? 1 : 0);

    ListeFormes formes = FormesDesDicos(DonneGestionnaireRechercheDico(), texte, options, masque, tousLesDicos);
    // With enTete false no placeholder entry is added, so an empty result does mean that nothing
    // was found.
    TraduisListe(formes, liste, texte, nullptr, nullptr, true, false, false, 0, false);
}

// Look-up with recovery: approximate forms are accepted, and a placeholder for the text itself is
// put first when no exact form leads the list. The unnamed flags have no effect.
void InterfaceRovavoImpl::DonneListeMotsProches(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste,
                                                int *indexPremier, int *indexClasse, bool, bool multiMots,
                                                bool optionConversion1, bool, bool tousLesDicos,
                                                bool optionConversion2, unsigned masque,
                                                TableOptions const &optionsAppelant)
{
    // The caller's options are copied first, so the keys set below replace the caller's values for
    // them while its other keys stay in force.
    TableOptions options(optionsAppelant);
    options.InsereOuRemplace(rdico::AvecRecuperation, 1);
    options.InsereOuRemplace(rdico::MalgrayCasse, 1);
    options.InsereOuRemplace(rdico::AvecCensure, DonnePrefs().DonneNiveauFiltrage() == 1 ? 1 : 0);
    if (multiMots) {
        options.InsereOuRemplace(rdico::RechercheMultimot, 1);
        options.InsereOuRemplace(rdico::MalgrayLigature, 1);
    }
    options.InsereOuRemplace(rdico::BitsLanguesActives, masque);
    options.InsereOuRemplace(rdico::NePasDeMinusculiseSelonVedette, 1);

    ListeFormes formes = FormesDesDicos(DonneGestionnaireRechercheDico(), texte, options, masque, tousLesDicos);
    TraduisListe(formes, liste, texte, indexPremier, indexClasse, optionConversion1, optionConversion2, true, masque,
                 multiMots);
}

// Returns the first word that meets all the criteria, or null. For noCateg and indice, -1 accepts
// any value. A further match sets *plusieurs to true, but the flag is not reset here, so the
// caller must set it to false first.
InterfaceRovavo_MotResultat *InterfaceRovavoImpl::TrouveMotResultat(UniChaine const &texte, int noCateg, int indice,
                                                                    eLangue langue, bool rechercheAvancee,
                                                                    bool *plusieurs)
{
    std::list<InterfaceRovavo_MotResultat *> l;
    // Language 0 accepts a word of any language, so it searches both; its own bit
    // would meet no dictionary.
    unsigned const masque = langue == eLangue::Invalide ? 6u : 1u << static_cast<int32_t>(langue);
    DonneListeMotsSansRecuperation(texte, l, true, true, false, rechercheAvancee, false, masque);
    InterfaceRovavo_MotResultat *reponse = nullptr;
    for (InterfaceRovavo_MotResultat *&mot : l) {
        std::shared_ptr<rdico::InfoFormeDico> const forme = mot->InfoFormeDico();
        auto const *impl = dynamic_cast<MotResultatImpl const *>(mot);
        // Asking for an index excludes results that are not a MotResultatImpl, since only those
        // can give one.
        bool const garde = mot->FormeCanonique().Egal(texte, UniChaine::kMalgrayBlancsEtPonct) && forme &&
                           forme->EstFormeRetenue() && (noCateg == -1 || noCateg == mot->NoCateg()) &&
                           (indice == -1 || (impl && indice == impl->DonneIndice())) &&
                           (langue == eLangue::Invalide || langue == mot->DonneLangue());
        if (!garde)
            continue;
        if (!reponse) {
            reponse = mot;
            // Takes the word out of the list, so that the Libere below does not delete what is
            // returned.
            mot = nullptr;
        } else if (plusieurs) {
            *plusieurs = true;
        }
    }
    Libere(l);
    return reponse;
}

// Searches languages 1 and 2 (mask 6) in the main dictionaries only, without recovery of misspelt
// words.
bool InterfaceRovavoImpl::MotEstConnu(UniChaine const &texte, std::list<eLangue> *langues)
{
    std::list<InterfaceRovavo_MotResultat *> l;
    DonneListeMotsSansRecuperation(texte, l, false, true, false, false, false, 6);
    bool const connu = !l.empty();
    if (langues) {
        for (InterfaceRovavo_MotResultat const *mot : l)
            langues->push_back(mot->DonneLangue());
        // std::list::unique removes only neighbouring duplicates, so the sort must come first: 1,
        // 2, 1 becomes 1, 1, 2 and then 1, 2. Languages already in the caller's list are sorted
        // and merged with the new ones.
        langues->sort();
        langues->unique();
    }
    Libere(l);
    return connu;
}

// Returns the word the look-up with recovery ranks first, or null for an empty text. If nothing at
// all is found, the answer for a text is the placeholder entry made by TraduisListe, not null.
InterfaceRovavo_MotResultat *InterfaceRovavoImpl::DonneMeilleurMotResultat(UniChaine const &texte, unsigned masque)
{
    if (texte.Longueur() <= 0)
        return nullptr;
    std::list<InterfaceRovavo_MotResultat *> l;
    int indexPremier = 0;
    DonneListeMotsProches(texte, l, &indexPremier, nullptr, false, false, false, false, true, true, masque,
                          TableOptions());
    InterfaceRovavo_MotResultat *reponse = nullptr;
    // A text of several words whose look-up puts a pseudo entry first is no word.
    bool const plusieursMots = texte.Contient(u' ', nullptr, 0);
    // An index of 1 means that a placeholder stands before the real results. For a single word it
    // is skipped and the second entry returned; for a text containing a space the answer is null.
    if (!(plusieursMots && indexPremier > 0) && !l.empty()) {
        auto it = l.begin();
        // The index can be -1, when a single exact word was found. The test for a negative value
        // comes before the cast, which would turn -1 into a huge number; the first entry is then
        // used.
        if (indexPremier >= 0 && static_cast<std::size_t>(indexPremier) < l.size())
            std::advance(it, indexPremier);
        if (!*it)
            it = l.begin();
        reponse = *it;
        *it = nullptr;
    }
    Libere(l);
    return reponse;
}

// Searches languages 1 and 2 whatever the language asked for, then keeps the first word of that
// language whose category for external storage matches. An empty category accepts any.
InterfaceRovavo_MotResultat *InterfaceRovavoImpl::DonneMotAvecChaineEtCategEntroposageExterne(UniChaine const &texte,
                                                                                             UniChaine const &categ,
                                                                                             eLangue langue)
{
    std::list<InterfaceRovavo_MotResultat *> l;
    DonneListeMotsSansRecuperation(texte, l, true, true, false, false, false, 6);
    InterfaceRovavo_MotResultat *reponse = nullptr;
    for (InterfaceRovavo_MotResultat *&mot : l)
        if (mot->DonneLangue() == langue &&
            (categ.EstVide() || mot->DonneCategPourEntreposageExterne().Egal(categ))) {
            reponse = mot;
            mot = nullptr;
            break;
        }
    Libere(l);
    return reponse;
}

InterfaceRovavo_MotResultat *InterfaceRovavoImpl::MotResultatAvecFragmentEncoday(UniChaine const &fragment,
                                                                                 UniChaine *texte, bool, bool)
{
    eLangue langue{};
    // Only a fragment that can be read and whose language is Invalide is decoded here; one that
    // names a real language gives null.
    if (!IdentificateurMotUniversel::DonneLangue(fragment, langue) || langue != eLangue::Invalide)
        return nullptr;
    return MotResultatAmbi::CreePourFragmentEncoday(fragment, texte, nullptr);
}

// The tests go from general to specific, and their order matters. A word flagged as valid in
// itself is accepted before its dictionary is looked up, a dictionary for which EstDicoMerlace is
// true is accepted without being active, and an active glossary's words are accepted without
// asking it. Only the remaining words are checked by their dictionary.
bool InterfaceRovavoImpl::VerifieValiditeMotResultat(InterfaceRovavo_MotResultat *mot)
{
    if (!mot || mot->EstVide())
        return false;
    if (mot->MasqueFormat() & kMasqueToujoursValide)
        return true;
    rdico::GestionnaireRechercheDico const &gestionnaire = DonneGestionnaireRechercheDico();
    nbk::ChaineN const ident = mot->IdentDico();
    rdico::InterfaceRechercheDico *dico = gestionnaire.ProxyRechercheDicoIdent(ident);
    if (!dico)
        return false;
    if (dico->EstDicoMerlace())
        return true;
    if (!gestionnaire.EstActif(ident))
        return false;
    if (gestionnaire.EstGlossaire(ident))
        return true;
    return dico->VerifieValiditeMotResultat(*mot);
}

// A word that fails the check is emptied, not deleted: the caller keeps the object and can test it
// with EstVide. A null or already empty word just gives false.
bool InterfaceRovavoImpl::VerifieValiditeMotResultatEtVideSinon(InterfaceRovavo_MotResultat *mot)
{
    if (!mot || mot->EstVide())
        return false;
    if (VerifieValiditeMotResultat(mot))
        return true;
    mot->Vide();
    return false;
}

// Adjusts a finished list to the search options. Entries must not be null, as their format is read
// directly.
void InterfaceRovavoImpl::MetsAJourPremierMotListeResultat(std::list<InterfaceRovavo_MotResultat *> &liste, int &a,
                                                           int &b, InterfaceRovavo_OptionRecherche options, unsigned)
{
    if (liste.empty())
        return;
    if (options.InterjectionEnTete) {
        // The walk stops at the first entry that is not an exact homograph, so an interjection
        // among the approximate results is not moved up.
        for (auto it = liste.begin(); it != liste.end() && ((*it)->MasqueFormat() & kMasqueHomographeTete); ++it)
            if ((*it)->EstInterjection()) {
                // The two words change places and the others do not shift: A, B, interjection
                // becomes interjection, B, A.
                std::swap(*it, liste.front());
                break;
            }
    }
    if (options.ChangementLangue) {
        a = 0;
        b = 0;
    }
}

// Turns dictionary forms into word results appended to liste, and computes the two positions if
// they are asked for. The later steps look at the whole list, so positions count from its first
// entry, including words the caller had already put there.
void InterfaceRovavoImpl::TraduisListe(ListeFormes &formes, std::list<InterfaceRovavo_MotResultat *> &liste,
                                       UniChaine const &texte, int *indexPremier, int *indexClasse, bool, bool,
                                       bool enTete, unsigned masque, bool multiMots)
{
    if (indexPremier)
        *indexPremier = 0;
    if (indexClasse)
        *indexClasse = 0;
    nbk::ChaineN const cherche(texte.Texte());
    // Sorted before the conversion because the front entry decides below whether a placeholder is
    // needed.
    TrieFormes(formes, cherche);

    // Fallback forms are used only when there is nothing better. One ordinary form is enough to
    // drop them all.
    bool const toutesDeRepli = std::all_of(formes.begin(), formes.end(), [](auto const &f) {
        return f->EstFormeDeRepli();
    });
    for (std::shared_ptr<rdico::InfoFormeDico> const &forme : formes) {
        if (!toutesDeRepli && forme->EstFormeDeRepli())
            continue;
        // Exact forms carry the head-homograph bit and approximate ones do not.
        // MetsAJourPremierMotListeResultat and the placeholder test below both rely on this bit.
        uint32_t const bits = forme->EstFormeApprochee() ? 0 : kMasqueHomographeTete;
        if (InterfaceRovavo_MotResultat *mot = CreeMotResultatPourForme(forme, bits, cherche))
            liste.push_back(mot);
    }

    // The placeholder stands for the text as typed. It is added when the list is empty or when its
    // first word is only approximate; a multi-word search gets one only when the list is empty.
    if (enTete && !texte.EstVide() &&
        (liste.empty() || (!(liste.front()->MasqueFormat() & kMasqueHomographeTete) && !multiMots))) {
        bool const multimot = chaineling::ContientUnSeparateurDeMotAuMilieu(cherche);
        UniChaine const categ(multimot ? u"multimot" : u"?");
        auto *entree = new MotResultatAmbi(texte, categ, categ, multimot ? kMasqueMultimot : kMasqueMotHorsDico,
                                           multimot ? kMotResMultimot : kMotResNormal, masque);
        // Apostrophes are brought to the typographic form U+2019. The canonical form is copied
        // again afterwards so that both strings stay identical.
        NormaliseApostrophes(entree->mot, nullptr, u'\u2019');
        entree->formeCanonique = entree->mot;
        // With real words behind the placeholder, the first of them is now at position 1. With no
        // words the index stays 0 and points at the placeholder itself.
        if (!liste.empty()) {
            if (indexPremier)
                ++*indexPremier;
            if (indexClasse)
                ++*indexClasse;
        }
        liste.push_front(entree);
    }

    // Replaces the class index with the position of the first word whose class is not 3. If every
    // word is of class 3, the value set above stays.
    if (indexClasse) {
        int position = 0;
        for (InterfaceRovavo_MotResultat const *mot : liste) {
            if (DonneClasseMot(mot) != 3) {
                *indexClasse = position;
                break;
            }
            ++position;
        }
    }
    // The mask must equal the head bit, with no other bit set. A single plain exact word gives -1
    // in both indexes, overriding the positions computed above; DonneMeilleurMotResultat then
    // takes the first entry.
    if (liste.size() == 1 && liste.front()->MasqueFormat() == kMasqueHomographeTete) {
        if (indexPremier)
            *indexPremier = -1;
        if (indexClasse)
            *indexClasse = -1;
    }
}

// The order depends on the context and the searched text. It is built with an empty options table,
// so the caller's search options do not influence the ranking.
void InterfaceRovavoImpl::TrieFormes(ListeFormes &formes, nbk::ChaineN const &texte) const
{
    rdico::CompareInfoFormeDico const ordre(DonneContextePerso(), texte, TableOptions(), false);
    formes.TriQ([&ordre](auto const &a, auto const &b) { return ordre(a, b); });
}

// Copies what the criterion needs from the best word, which the smart pointer deletes on return.
// The caller owns the new value; null means that no usable word was found.
ValeurRechercheAvancee *InterfaceRovavoImpl::DonneMeilleureValeurRechercheAvancee(UniChaine const &texte,
                                                                                unsigned masque)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(DonneMeilleurMotResultat(texte, masque));
    if (!mot || mot->EstVide())
        return nullptr;
    return new ValeurRechercheAvancee(mot->ChaineMot(), mot->ChaineCateg(), mot->NoCateg(), mot->NosFlexions(),
                                      mot->DonneLangue(), mot->NoMot(), mot->IdentDico());
}
