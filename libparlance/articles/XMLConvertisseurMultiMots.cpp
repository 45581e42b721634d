/*
 * Turns the words recognised in a query into a page of multi-word results. Conv packs its
 * arguments into a request for the installed conversion; ConversionMoteur answers such a request
 * by running Recherche on a new converter. Recherche gets a page from the installed factory, runs
 * the searches, falls back on the single words when nothing is found, then fills and sorts the
 * page. Finds gather in resultats, which Recherche does not empty, so a converter serves one
 * search. Without an installed conversion Conv returns null, and without a factory Recherche does.
 */
#include "libparlance/articles/XMLConvertisseurMultiMots.h"

#include <algorithm>
#include <set>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/VocabulaireMultiMots.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;

// Built at the first call, so it can be installed while other statics are still being initialised;
// empty until MetsConversion is called.
XMLConvertisseurMultiMots::Conversion &ConversionInstallee()
{
    static XMLConvertisseurMultiMots::Conversion conversion;
    return conversion;
}

XMLConvertisseurMultiMots::FabriquePage &FabriqueInstallee()
{
    static XMLConvertisseurMultiMots::FabriquePage fabrique;
    return fabrique;
}

UniChaine const kOptionMasquerApercu(u"kOptionAffichageRAMasquerApercu");

// The stretch of the query a word covers; words the engine did not place cover
// nothing.
struct Etendue {
    // The end is exclusive: 0 to 4 and 4 to 7 do not overlap, and 0 to 0 is empty.
    int debut = 0;
    int fin = 0;
};

Etendue EtendueDe(InterfaceRovavo_MotResultat const *mot)
{
    return {XMLConvertisseurMultiMots::DebutDe(mot), XMLConvertisseurMultiMots::FinDe(mot)};
}

// True when an end of q falls inside p. A q that extends past p on both sides is missed, so
// callers must test both ways: p 3 to 5 with q 0 to 8 gives false, and true once they are swapped.
bool SeChevauchent(Etendue p, Etendue q)
{
    return (q.debut >= p.debut && q.debut < p.fin) || (q.fin > p.debut && q.fin <= p.fin);
}

// A word that the counts and the fallback leave out: no dictionary word, or one
// valid whatever its dictionary (a pseudo entry of the typed text).
bool NeComptePas(InterfaceRovavo_MotResultat const &mot)
{
    return (mot.MasqueFormat() &
            (XMLConvertisseurMultiMots::kMasqueNeComptePas1 | XMLConvertisseurMultiMots::kMasqueNeComptePas2)) != 0;
}

G *NouvellePage(ContextePerso &contexte, UniChaine const &requete)
{
    XMLConvertisseurMultiMots::FabriquePage const &fabrique = FabriqueInstallee();
    return fabrique ? fabrique(contexte, requete) : nullptr;
}

// The page emptied of every option and flag, its headword keeping its language.
std::unique_ptr<G> PageVide(std::unique_ptr<G> page, ContextePerso &contexte, UniChaine const &requete)
{
    // The language is the one setting carried over, so a flag still wanted must be set again on
    // the new page.
    eLangue const langue = page->PreteMotHomographe().DonneLangue();
    std::unique_ptr<G> vide(NouvellePage(contexte, requete));
    if (vide)
        vide->PreteMotHomographe().MetsLangue(langue);
    return vide;
}

} // namespace

// Null, or a word of another implementation, gives 0; FinDe does the same, which makes the stretch
// empty.
int XMLConvertisseurMultiMots::DebutDe(InterfaceRovavo_MotResultat const *mot)
{
    auto const *impl = dynamic_cast<MotResultatImpl const *>(mot);
    return impl ? impl->DonneDebut() : 0;
}

int XMLConvertisseurMultiMots::FinDe(InterfaceRovavo_MotResultat const *mot)
{
    auto const *impl = dynamic_cast<MotResultatImpl const *>(mot);
    return impl ? impl->DonneFin() : 0;
}

// In a set ordered by this, a stretch keeps one word: 0 to 4 and 2 to 6 are equivalent, so the
// second is not inserted, while 0 to 4 comes before 5 to 8.
bool XMLConvertisseurMultiMots::PlusTotDansRequete::operator()(InterfaceRovavo_MotResultat const *a,
                                                               InterfaceRovavo_MotResultat const *b) const
{
    Etendue const p = EtendueDe(a);
    Etendue const q = EtendueDe(b);
    // One stretch of the query holds one word: overlapping words are equivalent.
    if (SeChevauchent(p, q) || SeChevauchent(q, p))
        return false;
    return p.debut < q.debut;
}

// Without the last argument, entries sharing a word id stay separate results.
XMLConvertisseurMultiMots::XMLConvertisseurMultiMots(ContextePerso const &contexte, InterfaceRovavoImpl *interface,
                                                     InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression)
    : XMLConvertisseurMultiMots(contexte, interface, progression, false)
{
}

XMLConvertisseurMultiMots::XMLConvertisseurMultiMots(ContextePerso const &contexte, InterfaceRovavoImpl *interface,
                                                     InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression,
                                                     bool fusionnerFlexions)
    : contexte(contexte), interface(interface), progression(progression), fusionnerFlexions(fusionnerFlexions)
{
}

XMLConvertisseurMultiMots::~XMLConvertisseurMultiMots() = default;

void XMLConvertisseurMultiMots::MetsConversion(Conversion conversion)
{
    ConversionInstallee() = std::move(conversion);
}

void XMLConvertisseurMultiMots::MetsFabriquePage(FabriquePage fabrique)
{
    FabriqueInstallee() = std::move(fabrique);
}

// A new converter for each request starts with no results, which Recherche relies on. The page
// returned belongs to the caller.
XMLGenerateurMultiMotsImpl *XMLConvertisseurMultiMots::ConversionMoteur(Demande const &d)
{
    XMLConvertisseurMultiMots travail(d.contexte, d.interface, d.progression, d.fusionnerFlexions);
    return travail.Recherche(d.texte, d.mots, d.nonTrouve, d.casseSeulement, d.option, d.masqueLangues,
                             d.optionsAffichage);
}

XMLGenerateurMultiMotsImpl *XMLConvertisseurMultiMots::Conv(UniChaine const &texte,
                                                            std::list<InterfaceRovavo_MotResultat *> const &mots,
                                                            bool nonTrouve, bool casseSeulement,
                                                            InterfaceRovavo_OptionRecherche option,
                                                            unsigned masqueLangues,
                                                            OptionsAffichage const &optionsAffichage) const
{
    Conversion const &conversion = ConversionInstallee();
    if (!conversion)
        return nullptr;
    return conversion(Demande{contexte, interface, progression, fusionnerFlexions, texte, mots, nonTrouve,
                              casseSeulement, option, masqueLangues, optionsAffichage});
}

// The progress object is optional; without it the converter's own flag decides alone.
bool XMLConvertisseurMultiMots::EstInterrompue() const
{
    return interrompue || (progression && progression->EstInterrompue());
}

// Returns a page the caller must delete, or null when none can be made. A query of a single place,
// or one without results, is normally answered by a blank page.
XMLGenerateurMultiMotsImpl *XMLConvertisseurMultiMots::Recherche(UniChaine const &texte,
                                                                 std::list<InterfaceRovavo_MotResultat *> const &mots,
                                                                 bool avecErreurs, bool casseSeulement,
                                                                 InterfaceRovavo_OptionRecherche option,
                                                                 unsigned masque,
                                                                 OptionsAffichage const &optionsAffichage)
{
    // The page's base keeps a modifiable context; the search itself only reads it.
    auto &contextePage = const_cast<ContextePerso &>(contexte);
    // AjouteResultat compares its keys with requete, so this must be set before the searches.
    masqueLangues = masque;
    requete = texte;
    resultatExact = false;
    std::unique_ptr<G> page(NouvellePage(contextePage, requete));
    if (!page)
        return nullptr;

    page->MetsMasqueApercu(optionsAffichage.ValeurPour(kOptionMasquerApercu) == UniChaine(u"1"));
    for (UniChaine const *tri : {&xmlmm::kTriPertinence, &xmlmm::kTriAlphabetique, &xmlmm::kTriCategorie})
        page->PreteClesTri().push_back(*tri);
    // Bit n of the mask is the language of value n: a mask of 5 calls MetsLangue with 0, then with
    // 2.
    for (int langue = 0; langue < 4; ++langue)
        if (masqueLangues & (1u << langue))
            page->PreteMotHomographe().MetsLangue(static_cast<eLangue>(langue));

    xmlmm::TriMultiMots const tri = xmlmm::LisTriMultiMots(optionsAffichage);
    auto &options = page->PreteOptionsAffichage();
    options.InsereOuRemplace(xmlmm::kOptionTriAppliquay, tri.tri);
    options.InsereOuRemplace(xmlmm::kOptionOrdreTri, tri.ordre);
    // Copied after the two sort options, so a copied option of the same name would replace them.
    // AppliquerTri reads the page's options, not the caller's.
    xmlmm::TableOptionsMultiMots const copiees = xmlmm::CopieOptionsMultiMots(optionsAffichage);
    for (auto it = copiees.begin(); it != copiees.end(); ++it)
        options.InsereOuRemplace(it->first, it->second);

    // Distinct starts count the places in the query, not the candidate words: three readings at 0
    // and one word at 8 make two. Words that were not placed all share 0.
    std::set<int> debuts;
    std::set<int> debutsQuiComptent;
    for (InterfaceRovavo_MotResultat const *mot : mots) {
        if (!mot)
            continue;
        debuts.insert(EtendueDe(mot).debut);
        if (!NeComptePas(*mot))
            debutsQuiComptent.insert(EtendueDe(mot).debut);
    }
    bool const eclair = option.RechercheEclair;
    // The close-words page is asked through the search option of all results.
    bool const motsProches = option.TousLesResultats;
    page->MetsRechercheEclair(eclair && debuts.size() > 2);
    page->MetsMotsProches(motsProches);
    page->MetsADesErreurs(avecErreurs);
    page->MetsASlmtDesErreursDeCasse(casseSeulement);

    // With one place or none there is nothing to combine: the page goes back blank without a
    // search, unless close words were asked.
    if (debuts.size() <= 1 && !motsProches) {
        page = PageVide(std::move(page), contextePage, requete);
        return page.release();
    }

    // From seven counted places on, as for a flash search or close words, the searches are skipped
    // and the single words below supply the results.
    if (!eclair && !motsProches && debutsQuiComptent.size() < 7)
        LanceRecherches(mots);

    if (resultats.empty())
        RechercheMotsSeuls(mots, avecErreurs);
    // PageVide drops the flags set above, so the translations flag is given again here.
    if (resultats.empty()) {
        page = PageVide(std::move(page), contextePage, requete);
        if (page && traductionsCherchees)
            page->MetsATraductions(true);
        return page.release();
    }

    auto &remis = page->PreteResultats();
    // Named, not a structured binding: the look-up's lambda captures the
    // key, which clang refuses for a binding.
    for (auto const &entree : resultats) {
        auto const &cle = entree.first;
        auto const &valeur = entree.second;
        // Entries of one word id become one result, named by the first in the order of resultats.
        // A later one adds its text as another form; its lists and words are not taken over.
        if (fusionnerFlexions) {
            auto meme = std::find_if(remis.begin(), remis.end(), [&](Resultat const &r) {
                return r.PreteMonElement().PreteIdMot() == cle.PreteIdMot();
            });
            if (meme != remis.end()) {
                Element fusion = meme->DonneMonElement();
                fusion.AjouteAutreChaine(cle.PreteChaine());
                meme->MetsElement(std::move(fusion));
                continue;
            }
        }
        Resultat r = valeur.resultat;
        r.MetsElement(cle);
        // A word whose DonneCategCombi is 5 weighs 1 and any other 2, so two ordinary words and
        // one of these give 5. The relevance sort takes a higher sum as more relevant.
        int32_t cardinalite = 0;
        for (InterfaceRovavo_MotResultat const *mot : valeur.mots) {
            auto const *impl = dynamic_cast<MotResultatImpl const *>(mot);
            cardinalite += impl && impl->DonneCategCombi() == 5 ? 1 : 2;
        }
        r.MetsCardinalitay(cardinalite);
        remis.push_back(std::move(r));
    }
    page->AppliquerTri();
    page->MetsResultatExact(resultatExact);
    // An interrupted search still hands over what it had found; the flag tells that the list may
    // be partial.
    page->MetsInterrompue(EstInterrompue());
    if (traductionsCherchees)
        page->MetsATraductions(true);
    return page.release();
}

bool XMLConvertisseurMultiMots::TraductionsPossibles() const
{
    return DonneModulesDeLangueCharges().size() >= 2 && !contexte.DonnePrefsPrivees().DesactiverTraductionsDico();
}

void XMLConvertisseurMultiMots::LanceRecherches(std::list<InterfaceRovavo_MotResultat *> const &mots)
{
    // AjouteResultat lets an arriving locution translation remove a co-occurrence translation
    // already stored, not the reverse, so exchanging the searches can change the results.
    // Interruption is tested here after the first search alone.
    RechercheCooccurrences(mots);
    if (EstInterrompue())
        return;
    RechercheAnalogies(mots);
    RechercheLocutionsParNumero(mots);
}

// Adds one sub-element under a key, creating the result if there is none, and records the words it
// was found for. Their set later gives the cardinality, so a word already in it does not weigh
// twice.
void XMLConvertisseurMultiMots::AjouteResultat(Element const &cle, G::eTypeListeMultiMots typeListe,
                                               G::eSousTypeListeMultiMots sousTypeListe, Element const &sousElement,
                                               std::list<InterfaceRovavo_MotResultat const *> const &mots,
                                               bool dansContenu)
{
    if (cle.DonneSousType() == G::kstemTraductionLoc) {
        // A locution's translations stand for those of the co-occurrence found
        // for the same words.
        auto combi = std::find_if(resultats.begin(), resultats.end(), [](auto const &entree) {
            return entree.first.DonneSousType() == G::kstemTraductionCombi;
        });
        if (combi != resultats.end())
            resultats.erase(combi);
    }
    auto it = resultats.find(cle);
    // A stored key cannot be changed in place, so the value is moved out and put back under the
    // new key. With priority 2 stored and 5 arriving the key is replaced; with 5 stored and 2
    // arriving it stays. The words and the sub-element are added in both cases.
    if (it != resultats.end() && it->first.DonnePriorite() < cle.DonnePriorite()) {
        // The key of higher priority names the result: its value stays.
        ResultatEtMots valeur = std::move(it->second);
        it = resultats.erase(it);
        it = resultats.emplace_hint(it, cle, std::move(valeur));
    }
    if (cle.PreteChaine().Egal(requete))
        resultatExact = true;
    if (it == resultats.end())
        it = resultats.emplace(cle, ResultatEtMots{}).first;
    ResultatEtMots &entree = it->second;
    for (InterfaceRovavo_MotResultat const *mot : mots)
        if (mot)
            entree.mots.insert(mot);
    if (!dansContenu)
        entree.resultat.MetsDansContenu(false);

    // A sub-element of the same kind joins the list at the front; one of another kind clears the
    // lists and starts a new one, so the last kind added is what remains.
    auto &listes = entree.resultat.PreteListesResultats();
    if (!listes.empty() && listes.front().DonneType() == typeListe && listes.front().DonneSousType() == sousTypeListe) {
        listes.front().AjouteElement(sousElement);
        return;
    }
    listes.clear();
    listes.emplace_back(typeListe, sousTypeListe);
    listes.front().AjouteElement(sousElement);
}

XMLConvertisseurMultiMots::Element
XMLConvertisseurMultiMots::DonneElementMot(InterfaceRovavo_MotResultat const &mot, UniChaine const &ouvrage,
                                           UniChaine const &surligner,
                                           indexdefloc::InfoLocutionAnalogie const &details) const
{
    // Null for a word of another implementation, which then gets NoCateg, neither prefix nor
    // suffix, and the short category in place of the long one.
    auto const *impl = dynamic_cast<MotResultatImpl const *>(&mot);
    eLangue const langue = mot.DonneLangue();
    UniChaine const cleMot = mot.DonneClePrimaire(kClePrimaireMot);
    UniChaine const cleFlexion = mot.DonneClePrimaire(kClePrimaireFormeFlechie);
    UniChaine const fragment = mot.DonneFragmentEncoday(false);
    int32_t const categInterne = impl ? impl->DonneCategInterne() : mot.NoCateg();
    bool const prefixe = impl && impl->EstPrefixe();
    bool const suffixe = impl && impl->EstSuffixe();
    // Both the type and the flag are needed. Such an entry takes a category localised in the
    // word's own language and the id of the representative word, and returns before the frequency
    // and the rectification state are set.
    if (mot.DonneTypeMot() == typeMotRes(3) && (details.indicateur & kLocutionFautive)) {
        // For the translators: "pour le résultat de la recherche multimot. Ex.:
        // "rencontrer un objectif, construction à proscrire"", and "abréviation de
        // construction à proscrire".
        static constexpr ChaineLocalisable kCateg("construction à proscrire", "", "LingL");
        static constexpr ChaineLocalisable kCategCourte("const. à prosc.", "", "LingL");
        Element e(langue, G::ktemMot, mot.ChaineMot(), Localiser(contexte, langue, kCateg),
                  Localiser(contexte, langue, kCategCourte), cleMot, cleFlexion, fragment,
                  mot.DonneIdMotRepresentant(), categInterne, prefixe, suffixe, ouvrage, surligner);
        e.MetsFautif(true);
        return e;
    }
    // The long and the short category as the dictionaries label them.
    UniChaine const categ = impl ? impl->ChaineCategAuLong() : mot.ChaineCateg();
    UniChaine const &categCourte = mot.ChaineCateg();
    Element e(langue, G::ktemMot, mot.ChaineMot(), categ, categCourte, cleMot, cleFlexion, fragment, mot.DonneIdMot(),
              categInterne, prefixe, suffixe, ouvrage, surligner);
    e.MetsFrequence(mot.DonneFreqTotaleDuMot());
    e.MetsTypeEtatRectificationSelonMasque(mot.MasqueFormat());
    return e;
}

// Makes a result of each word that counts and passes the filters, with its summary as a
// definition. Nothing is combined here, so a result stands for one word of the query.
void XMLConvertisseurMultiMots::RechercheMotsSeuls(std::list<InterfaceRovavo_MotResultat *> const &mots,
                                                   bool avecErreurs)
{
    bool const filtrage = static_cast<int32_t>(contexte.DonnePrefsPrivees().DonneNiveauFiltrage()) == 1;
    for (InterfaceRovavo_MotResultat const *mot : mots) {
        if (!mot || NeComptePas(*mot))
            continue;
        auto const *impl = dynamic_cast<MotResultatImpl const *>(mot);
        if (impl && !impl->AcceptePourRechercheMultimot())
            continue;
        uint32_t const masque = mot->MasqueFormat();
        // A faulty word becomes a result only when the caller announced errors in the query.
        if (!avecErreurs && (masque & kMasqueFautif))
            continue;

        Element cle = DonneElementMot(*mot, UniChaine(), UniChaine(), {});
        // The key is completed before it enters resultats, where it can no longer be changed. The
        // relevance sort reads the position and the exact mark.
        cle.MetsPosChaine(EtendueDe(mot).debut);
        cle.MetsFautif(masque & kMasqueFautif);
        cle.MetsDicoPerso(mot->VientDeDicoPerso());
        cle.MetsExact(masque & kMasqueExact);

        UniChaine resume = interface ? interface->DonneResumePourMotEtOuvrage(mot, 13, 0) : UniChaine();
        // At any filter level other than 1, a censurable word keeps its summary. When both
        // conditions hold, the access message takes its place, even if the summary was empty.
        bool const censure = mot->EstCensurable() && filtrage;
        if (censure) {
            resume = InterfaceRovavo::DonneChaineAccesControle(contexte, mot->DonneLangue());
            cle.MetsCensuray(true);
        }
        // A word without a summary still makes a result, and try_emplace leaves an equivalent
        // entry as it is. No word is recorded, so a new entry ends with a cardinality of 0.
        if (resume.EstVide()) {
            resultats.try_emplace(cle);
            continue;
        }
        // The test is on the word, not on censure: a censurable word's text is left as it stands
        // even when the filter is off.
        if (mot->DonneLangue() == eLangue::Francais && !mot->EstCensurable())
            resume = xmlmm::TermineResumeFrancais(std::move(resume));
        Element sousElement(mot->DonneLangue(), G::eTypeElementMultiMots(6), resume, cle.PreteClePrimaireMot(),
                       cle.PreteClePrimaireMotFlexion(), cle.PreteFragment(), mot->DonneIdMot(), UniChaine(),
                       UniChaine());
        // Going through AjouteResultat also marks the search as exact when the word's text equals
        // the whole query.
        AjouteResultat(cle, G::ktlmDefinition, G::eSousTypeListeMultiMots(0), sousElement, {mot}, false);
    }
}
