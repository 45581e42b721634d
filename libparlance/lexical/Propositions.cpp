// The suggestions for a typed headword: the dictionaries are queried in parallel,
// the best candidates kept in bounded priority lists, then turned into word
// results best first, with pseudo entries for a wildcard pattern, a multi-word
// expression or an unknown word, and near spellings when too few came.

#include <limits>
#include <vector>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/ListePriorite.h"
#include "libcorekit/lexicon/GroupeTachesAidees.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/forms/CompareInfoFormeDico.h"
#include "libparlance/text/LangueIdentifieeTexte.h"
#include "libparlance/lexical/RecherchePropositions.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/text/ElisionMots.h"

namespace {

using Forme = std::shared_ptr<rdico::InfoFormeDico>;
using ListeFormes = nbk::ListeT<Forme>;
using TableOptions = InterfaceRovavo::TableOptions;
using ListePriorite = nbk::ListePriorite<Forme, rdico::CompareInfoFormeDico>;
using Dicos = nbk::ListeT<rdico::InterfaceRechercheDico *>;

// The cast lets several flag bits be passed as one number, such as 12 for 8 | 4.
UniChaine::Malgray Options(uint32_t bits)
{
    return static_cast<UniChaine::Malgray>(bits);
}

// An absent key reads as 0, the same as a key set to 0. Where the difference matters, as for the
// languages and the anagram letter counts, the code asks Contient first.
uint64_t Lis(TableOptions const &t, UniChaine const &cle)
{
    uint64_t const *v = t.DonneValeur(cle);
    return v ? *v : 0;
}

void Mets(TableOptions &t, UniChaine const &cle, uint64_t valeur)
{
    t.InsereOuRemplace(cle, valeur);
}

// A null pointer means that the caller gave no way to stop, so the answer is then false.
bool Arrete(std::atomic<bool> const *arret)
{
    return arret && arret->load();
}

// One query per dictionary on the operation queue; each task fills only its list.
// The calling thread helps with the queries while it waits, so that suggestions
// asked from a worker of the same pool cannot leave every worker waiting.
template <typename Requete>
std::vector<ListeFormes> InterrogeEnParallele(Dicos const &dicos, nbk::FileOperations &file, Requete requete)
{
    // The vector gets its full size before any task starts, so the reference to listes[i] that a
    // task holds stays valid and no two tasks write to the same list.
    std::vector<ListeFormes> listes(dicos.Taille());
    // The lambda refers to locals of this function and of its caller, so the call must not return
    // before the last task has ended.
    nbk::GroupeTachesAidees::PourChaque(
        dicos.Taille(), [&](uint64_t i) { requete(*dicos[i], listes[i]); }, &file);
    return listes;
}

// The whole-word pass: the forms equal to the text, with no time or count limit,
// each entry taken once.
void RechercheMotEntier(Dicos const &dicos, TableOptions const &t2, nbk::ChaineN const &h, ListePriorite &w,
                        uint64_t r, nbk::FileOperations &file)
{
    // The settings go into a copy because the caller uses t2 again for its second pass.
    TableOptions t3(t2);
    // This replaces the 1 that DonnePropositions puts there for an exact search.
    Mets(t3, rdico::LimiteTemps, 0);
    Mets(t3, rdico::MaxMotsATrouver, std::numeric_limits<uint64_t>::max());
    Mets(t3, rdico::MotEntier, 1);
    // The delegate is null here, so the stop flag is not looked at during this pass;
    // DonnePropositions tests it after the first pass returns.
    std::vector<ListeFormes> const listes = InterrogeEnParallele(
        dicos, file, [&](rdico::InterfaceRechercheDico &d, ListeFormes &l) { d.DonneMots(h, t3, l, nullptr); });
    for (ListeFormes const &l : listes)
        for (Forme const &f : l) {
            // An entry is known by its dictionary and its entry number together, since the query
            // for words beginning with the text may already have put it in w. Two forms of one
            // entry therefore count as one, and the first to arrive stays.
            bool dejaLa = false;
            for (Forme const &g : w.DonneElements())
                if (g->IdentDico() == f->IdentDico() && g->NoEntreeDico() == f->NoEntreeDico()) {
                    dejaLa = true;
                    break;
                }
            if (!dejaLa)
                w.AjouteBorne(f, r);
        }
}

// Whether the text is a plain form (neither approximate nor marked) of some
// dictionary. Asked on fresh lists: the lists of the first queries hold the forms
// that begin with the text, and a longer word must not make the text known.
bool ChaineEstConnueDansDicos(nbk::ChaineN const &texte, bool censure, uint64_t masque, Dicos const &dicos,
                              std::atomic<bool> *arret, nbk::FileOperations &file)
{
    // The table starts empty rather than as a copy of the caller's, so the count and time settings
    // of the main search do not carry over.
    TableOptions options;
    Mets(options, rdico::MalgrayCasse, 1);
    Mets(options, rdico::MalgrayVariante, 1);
    Mets(options, rdico::BitsLanguesActives, masque);
    Mets(options, rdico::AvecCensure, censure ? 1 : 0);
    DelegueInterruptionRechercheSelonBooleen delegue(arret);
    std::vector<ListeFormes> const listes =
        InterrogeEnParallele(dicos, file, [&](rdico::InterfaceRechercheDico &d, ListeFormes &l) {
            d.DonneMots(texte, options, l, &delegue);
        });
    // One plain form in one dictionary is enough. Forms that are approximate or marked are passed
    // over, so a text found only through them still counts as unknown.
    for (ListeFormes const &l : listes)
        for (Forme const &f : l)
            if (!f->EstFormeApprochee() && !f->EstFormeMarquee() && !f->EstFormeMarqueeAutre())
                return true;
    return false;
}

// A near result that repeats one of the list: the same word, spelt the same or
// differing by its ending.
bool Repete(InterfaceRovavo_MotResultat const &proche, std::list<InterfaceRovavo_MotResultat *> const &liste)
{
    UniChaine::Malgray const c = Options(14);
    UniChaine const p = proche.ChaineMot();
    for (InterfaceRovavo_MotResultat const *e : liste) {
        if (!proche.MotEquivalent(e))
            continue;
        UniChaine const q = e->ChaineMot();
        // Each word is compared bare with the other's bare form and with the other's form plus
        // ending. If the listed word is "grand" with the ending "e", qt is "grande", and a near
        // result written "grande" is a repeat. MotEquivalent has already ruled out different words
        // that are merely spelt alike.
        UniChaine qt(q);
        qt += e->Terminaison();
        UniChaine pt(p);
        pt += proche.Terminaison();
        if (p.Egal(q, c) || p.Egal(qt, c) || q.Egal(pt, c))
            return true;
    }
    return false;
}

// Gives null when the result is of another class, so callers must test it before they touch
// masqueFormat or the phonetics.
MotResultatImpl *Impl(InterfaceRovavo_MotResultat *mot)
{
    return dynamic_cast<MotResultatImpl *>(mot);
}

} // namespace

void InterfaceRovavoImpl::DonnePropositions(UniChaine const &texte, OptionProposition options,
                                            std::list<InterfaceRovavo_MotResultat *> &liste, std::atomic<bool> *arret)
{
    DonnePropositions(texte, std::move(options), liste, arret, *nbk::FileOperations::GlobaleDeDefaut());
}

void InterfaceRovavoImpl::DonnePropositions(UniChaine const &texte, OptionProposition options,
                                            std::list<InterfaceRovavo_MotResultat *> &liste, std::atomic<bool> *arret,
                                            nbk::FileOperations &file)
{
    // 1. A fresh list.
    for (InterfaceRovavo_MotResultat *mot : liste)
        delete mot;
    // The list owns its results, so pointers the caller kept from an earlier call are dead from
    // here on. Clearing comes before the early returns, which would otherwise hand back deleted
    // pointers.
    liste.clear();
    if (texte.EstVide())
        return;

    // 2. Modes.
    TableOptions const &appelant = options.options;
    auto const operateur = options.operateur;
    // The definition criterion counts as exact whatever the operator, and so it also takes
    // precedence over the anagram operator below.
    bool const exact = operateur == CritereRechercheAvancee::kCorrespond || options.critere.Egal(kCritereDefinition);
    bool const anagramme = !exact && operateur == CritereRechercheAvancee::kAnagramme;
    // This governs the pseudo entries for a pattern, an expression and an unknown word. The
    // definition criterion has to be excluded by name because it makes exact true.
    bool const inconnuPermis = !options.critere.Egal(kCritereRime) && !options.critere.Egal(kCritereDefinition) &&
                               exact && Lis(appelant, rdico::NePasInclureMotsInconnus) == 0;
    // No suggestion wanted: there is no worst element to compare candidates with.
    uint64_t const r = Lis(appelant, rdico::MaxMotsATrouver);
    // An absent limit reads as 0 too, so a caller who sets no MaxMotsATrouver gets an empty list.
    if (r == 0)
        return;

    // 3. The working options.
    bool const censure = DonnePrefs().DonneNiveauFiltrage() == 1;
    // The caller's table stays untouched, since the pattern builder and the search for near words
    // receive it as it came. r was read beforehand, so setting the count to 0 below changes the
    // queries but not the bound on the ranked lists.
    TableOptions t(appelant);
    if (exact)
        Mets(t, rdico::LimiteTemps, 1);
    else
        Mets(t, rdico::MaxMotsATrouver, 0);
    for (UniChaine const *cle : {&rdico::MalgrayAccent, &rdico::MalgrayCasse, &rdico::MalgrayVariante,
                                 &rdico::MalgrayLigature, &rdico::AccepteNonAlpha})
        Mets(t, *cle, 1);
    Mets(t, rdico::AvecCensure, censure ? 1 : 0);
    // Only an absent key gets the default; an explicit 0 is kept. The value 6 sets bits 0x2 and
    // 0x4, and 0x4 is the bit that DonnePropositionsDoitChangerLangueAuto reads as English.
    if (!t.Contient(rdico::BitsLanguesActives))
        Mets(t, rdico::BitsLanguesActives, 6);
    uint64_t const langues = Lis(t, rdico::BitsLanguesActives);

    // 4. The searched text and its pattern.
    nbk::ChaineN const g(texte.Texte());
    // g stays the text as typed, used for ranking and for classifying matches, while h may become
    // a pattern. Comparing the two later tells whether the text was changed.
    nbk::ChaineN h = g;
    if (!exact)
        h = ConstruisMotifRecherche(h, CritereRechercheAvancee::IdentificateurAvecOperateur(operateur), appelant,
                                    nullptr);

    // 5. Anagrams: letters that may be added or dropped, by length.
    if (anagramme) {
        // Affixes and locutions are left out unless the typed text itself has a hyphen-like
        // character.
        bool tiret = false;
        for (char16_t c : texte.Texte())
            tiret = tiret || UniCaractere::EstTiretOuTDU(c);
        if (!tiret) {
            Mets(t, rdico::NePasInclureAffixes, 1);
            Mets(t, rdico::NePasInclureLocutions, 1);
        }
        // Only absent keys are filled, so the caller's own counts win. The length is that of h: 3
        // gives 2 letters to add and 1 to remove, 4 gives 2 and 2, 6 gives 1 and 3, and 9 gives 1
        // and 4.
        uint64_t const n = h.Longueur();
        if (!t.Contient(rdico::NbDeCaracteresAAjouterOptionnel))
            Mets(t, rdico::NbDeCaracteresAAjouterOptionnel, n < 5 ? 2 : 1);
        if (!t.Contient(rdico::NbDeCaracteresAEnleverOptionnel))
            Mets(t, rdico::NbDeCaracteresAEnleverOptionnel, n >= 9 ? 4 : n >= 5 ? 3 : n == 4 ? 2 : n == 3 ? 1 : 0);
    }

    // 6. One query per dictionary.
    Dicos const dicos =
        DonneGestionnaireRechercheDico().RecherchesDicos(static_cast<uint32_t>(langues), rdico::GestionnaireRechercheDico::kFiltreTous);
    // One delegate serves all the parallel queries. It lives on this stack frame and only reads
    // the flag.
    DelegueInterruptionRechercheSelonBooleen delegue(arret);
    std::vector<ListeFormes> const trouvees =
        InterrogeEnParallele(dicos, file, [&](rdico::InterfaceRechercheDico &d, ListeFormes &l) {
            if (anagramme)
                d.DonneMotsAnagrammes(h, t, l, &delegue);
            else if (exact)
                d.DonneMotsCommencant(h, t, l, &delegue);
            else
                d.DonneMotsAvecJoker(h, t, l, &delegue);
        });
    // Nothing has been put in liste yet, so a search stopped here leaves it empty.
    if (Arrete(arret))
        return;

    // 7. Ranking.
    auto const comparateur = [&](bool ordreAnagramme) {
        // Candidates are ranked against the typed text g, not against the pattern h.
        return rdico::CompareInfoFormeDico(DonneContextePerso(), g, t, ordreAnagramme);
    };
    ListePriorite w(comparateur(anagramme));
    if (anagramme) {
        ListePriorite v(comparateur(true));
        for (ListeFormes const &l : trouvees)
            for (Forme const &f : l) {
                // Type 3 is dropped. Type 4 gets a list of its own, so that a flood of other
                // anagrams cannot push those forms out.
                eTypRechercheAnagramme const type = DonneTypeRechercheAnagramme(f->Forme(), g, false, nullptr);
                if (type == 4)
                    v.AjouteBorne(f, r);
                else if (type != 3)
                    w.AjouteBorne(f, r);
                if (Arrete(arret))
                    return;
            }
        // Ajoute sets no bound: w may hold r forms of its own plus r from v, up to 20 when r is
        // 10.
        for (Forme const &f : v.DonneElements())
            w.Ajoute(f);
    } else if (operateur == CritereRechercheAvancee::kContient) {
        // Forms that begin with the text, end with it or hold it elsewhere are bounded separately,
        // so a frequent kind cannot crowd out the others. The merged bound of 3 * r then has room
        // for all of them: 30 when r is 10.
        ListePriorite u(comparateur(false));
        ListePriorite fin(comparateur(false));
        for (ListeFormes const &l : trouvees)
            for (Forme const &f : l) {
                auto const position = ::DonneTypeRechercheMotContient(f->Forme(), g, false);
                if (position == CritereRechercheAvancee::kCommencePar)
                    u.AjouteBorne(f, r);
                else if (position == CritereRechercheAvancee::kTerminePar)
                    fin.AjouteBorne(f, r);
                else
                    w.AjouteBorne(f, r);
            }
        for (Forme const &f : u.DonneElements())
            w.AjouteBorne(f, 3 * r);
        for (Forme const &f : fin.DonneElements())
            w.AjouteBorne(f, 3 * r);
    } else {
        for (ListeFormes const &l : trouvees)
            for (Forme const &f : l)
                w.AjouteBorne(f, r);
    }

    // 8. The whole word, then its near forms when nothing came.
    if (exact) {
        // The first query ran with a time setting and the caller's count, so it may not have
        // returned the word itself. The whole-word pass lifts both and adds to w only entries that
        // are not there yet.
        TableOptions t2(t);
        Mets(t2, rdico::NePasInclureFormesSpeciales, 1);
        Mets(t2, rdico::NePasDeMinusculiseSelonVedette, 1);
        RechercheMotEntier(dicos, t2, h, w, r, file);
        if (Arrete(arret))
            return;
        // Recovery is tried only when neither the first query nor the plain whole-word pass left
        // anything to show.
        if (w.EstVide()) {
            Mets(t2, rdico::AvecRecuperation, 1);
            RechercheMotEntier(dicos, t2, h, w, r, file);
        }
    }

    // 9-10. Word results, best first.
    ListeFormes const formes = w.VideDuMeilleurAuPire();
    UniChaine const uh(h);
    UniChaine const ug(g);
    bool const jokers = VedetteContientJokers(uh);
    bool const homographesAvecJokers = Lis(t, rdico::InclureHomographesAvecJokers) != 0;
    // trouve records that the typed text is accounted for, which keeps step 14 from adding an
    // unknown entry. m is the headword against which later results are judged homographs of the
    // head.
    bool trouve = false;
    UniChaine m;
    bool premier = true;
    for (Forme const &f : formes) {
        UniChaine const texteForme(f->Forme());
        if (texteForme.Egal(uh, Options(12)))
            trouve = true;
        uint32_t drapeau = 0;
        // The best form becomes the reference m. An exact search flags it unconditionally; a
        // pattern search does so only if homographs were asked for and the form equals the typed
        // text.
        if (premier) {
            m = texteForme;
            if (exact)
                drapeau = kMasqueHomographeTete;
            else if (homographesAvecJokers && ug.Egal(texteForme, Options(4)))
                drapeau = kMasqueHomographeTete;
            premier = false;
        } else if (!((jokers || !exact) && !homographesAvecJokers)) {
            // Later forms are compared with the best form, not with the typed text. If the best is
            // "livre", a second "livre" is flagged and "livrer" is not. A pattern search reaches
            // this line only with InclureHomographesAvecJokers.
            drapeau = m.Egal(texteForme, Options(4)) ? kMasqueHomographeTete : 0;
        }
        // The typed text is passed on only if no pattern was built from it. A null result is
        // skipped, so fewer words than forms may come out.
        if (InterfaceRovavo_MotResultat *mot = CreeMotResultatPourForme(f, drapeau, h == g ? h : nbk::kChaineNNulle))
            liste.push_back(mot);
        // The results built so far stay in liste and belong to the caller, unlike a stop during
        // the queries, which leaves it empty.
        if (Arrete(arret))
            return;
    }

    // 11-12. Pseudo entries for a pattern and for a multi-word expression.
    uint32_t const languesEntree = static_cast<uint32_t>(langues);
    // The pattern goes in front of the dictionary words, while the expression below goes after
    // them. The tests on jokers exclude each other, so at most one of the two entries is added.
    if (inconnuPermis && jokers) {
        trouve = true;
        m = uh;
        UniChaine const categ = Localiser(DonneContextePerso(), ChaineLocalisable("variables", "Ling", "LingL"));
        liste.push_front(new MotResultatAmbi(uh, categ, categ, 0, kMotResJoker, languesEntree));
    }
    if (chaineling::ContientUnSeparateurDeMotAuMilieu(h) && inconnuPermis && !jokers) {
        trouve = true;
        // From here the whole expression is the reference in place of the best dictionary form, so
        // near words are flagged only if they match it.
        m = uh;
        UniChaine const categ = Localiser(DonneContextePerso(), ChaineLocalisable("multimot", "Ling", "LingL"));
        liste.push_back(new MotResultatAmbi(uh, categ, categ, kMasqueMultimot, kMotResMultimot, languesEntree));
    }

    // 13. Near words when too few came.
    if (liste.size() < r && exact) {
        std::list<InterfaceRovavo_MotResultat *> proches;
        // k receives the number of results at the front of the list that must not be shown. With k
        // at 2, the loop deletes the first two and starts choosing at the third.
        int k = 0;
        DonneListeMotsProches(uh, proches, &k, nullptr, true, false, true, false, true, true, languesEntree, appelant);
        bool const phonetiqueExigee = Lis(t, rdico::FusionneSlmtFlexionAvecMemePhonetique) != 0;
        while (!proches.empty()) {
            InterfaceRovavo_MotResultat *p = proches.front();
            proches.pop_front();
            if (k > 0) {
                --k;
                delete p;
                continue;
            }
            // The loop goes on after the list is full because the remaining near results still
            // have to be deleted. Every pointer taken from proches is either deleted or handed to
            // liste.
            if (liste.size() >= r) {
                delete p;
                continue;
            }
            uint32_t const masque = p->MasqueFormat();
            // This test comes before the rejections below: a near result equal to the typed text
            // proves the word known even when it is then dropped as a repeat.
            if (!(masque & kMasqueMotHorsDico) && uh.Egal(p->ChaineMot(), Options(12)))
                trouve = true;
            MotResultatImpl *impl = Impl(p);
            // When phonetics are required, a result that is not a MotResultatImpl counts as having
            // none and is dropped.
            bool const sansPhonetique = phonetiqueExigee && !(impl && impl->AUnePhonetique(DonneContextePerso()));
            if ((masque & (kMasqueMotHorsDico | kMasqueToujoursValide | kMasqueExcluProches)) || Repete(*p, liste) ||
                sansPhonetique) {
                delete p;
                continue;
            }
            UniChaine const chaine = p->ChaineMot();
            bool marque = false;
            // With no dictionary form and no pseudo entry to set m, the first near word kept
            // becomes the reference and is flagged itself.
            if (m.EstVide()) {
                m = chaine;
                marque = true;
            } else if (m.Egal(chaine, Options(4))) {
                marque = true;
            }
            if (marque && impl)
                impl->masqueFormat |= kMasqueHomographeTete;
            liste.push_back(p);
        }
        if (Arrete(arret))
            return;
    }

    // 14. The unknown word itself.
    if (inconnuPermis && !trouve) {
        // The entry is added without looking at r, so the list may exceed the limit by one. The
        // dictionaries are asked again to tell a text they know, though no result matched it, from
        // one they do not.
        bool const connu = ChaineEstConnueDansDicos(h, censure, langues, dicos, arret, file);
        liste.push_back(new MotResultatAmbi(uh, UniChaine(), UniChaine(),
                                            connu ? kMasqueInconnuConnu | kMasqueMotHorsDico : kMasqueMotHorsDico,
                                            kMotResNormal, languesEntree));
    }
}

// Judges by the first suggestion whether the typed text seems to belong to the other language. The
// tests run in order and the first that applies decides, so moving one changes the answers.
bool InterfaceRovavoImpl::DonnePropositionsDoitChangerLangueAuto(UniChaine const &texte,
                                                                 OptionProposition const &options,
                                                                 std::list<InterfaceRovavo_MotResultat *> const &liste)
{
    // A mask with both languages, such as 6, also counts as English here.
    bool const anglais = (options.options.ValeurPour(rdico::BitsLanguesActives) & 0x4) != 0;
    if (liste.empty() || liste.front() == nullptr)
        return false;
    InterfaceRovavo_MotResultat const &tete = *liste.front();
    // Named strings keep the text alive for the views taken from them below.
    std::u16string const brutTete = tete.ChaineMot();
    std::u16string const brutTexte = texte;
    nbk::ChaineN const p = nbk::ChaineN(std::u16string_view(brutTete)).Deligature();
    nbk::ChaineN const r = p.EnleveCarNonAlpha();
    nbk::ChaineN const tape{std::u16string_view(brutTexte)};
    nbk::ChaineN const q = tape.EnleveCarNonAlpha();
    if (!options.ChangementLangueAutoPermis || !options.ChangementLangueAutoActif)
        return false;
    // English compares case and punctuation only; French also folds accents and ligatures.
    auto const c = static_cast<nbk::ChaineN::Malgray>(anglais ? 12u : 15u);
    uint32_t const masque = tete.MasqueFormat();
    if (masque & kMasqueMotHorsDico)
        return true;
    if ((masque & kMasqueMarqueAutre) && !p.Egal(tape, c))
        return true;
    // A head flagged as homograph is still suspicious if it neither begins with the typed text nor
    // contains it as a whole word. Non-letters are removed on both sides for the first test, so
    // "aujourd" still matches the start of "aujourd'hui".
    if ((masque & kMasqueHomographeTete) && !r.CommencePar(q, c) && !p.ContientMotEntier(tape, nullptr, 0, c))
        return true;
    if (tete.DonneNbErreurs() != 0)
        return true;
    // A head that passed the tests above settles the matter, unless it is of the kind that is
    // always accepted; such a word proves little, so its language is then identified from the
    // text.
    if (!(masque & kMasqueToujoursValide))
        return false;
    return libparlance::LangueIdentifieeNeCorrespondPas(DonneContextePerso(), UniChaine(p.Prete()),
                                                        anglais ? eLangue::Anglais : eLangue::Francais);
}

