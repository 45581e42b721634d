// The article factories of the combinations: the definitions in which a
// combination is used, the quotations of a combination, of a word or of a
// translation, what the co-occurrences work shows for a translation, and the
// multi-word pages of translations.

#include <list>
#include <memory>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/combinations/TraductionCombiAfficheeImpl.h"
#include "libparlance/lexical/FabriquesGenerateurs_p.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

using fabriques::MasqueLangue;
using fabriques::NumeroMotParent;
using MotHomographePourLien = XMLGenerateurOuvrageImpl::MotHomographePourLien;
using Contenu = InterfaceRovavo::ContenuCoocDefinitionTraduction;

// Only level 1 turns the filtering on; levels 0 and 2, for example, both give false. The
// preference is read at each call, so a change takes effect with the next page.
bool FiltrageActif(InterfaceRovavoImpl const &interface)
{
    return interface.DonnePrefs().DonneNiveauFiltrage() == 1;
}

// The combination noCombi of the word, through the controller of the word's
// language; null without either.
std::unique_ptr<Combi> CombiDuMot(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const *mot, int noCombi)
{
    // The null test comes first because the language is read from the word. Callers need to test
    // only the combination: once it is not null, the word is not null either.
    CtrlCombi const *ctrl = mot ? interface.DonneCtrlCombi(mot->DonneLangue()) : nullptr;
    return ctrl ? ctrl->DonneCombiPourMot(interface, noCombi, mot) : nullptr;
}

// Prepares the definitions generator with the texts to highlight, lets the
// module complete it and writes its locutions once: whether a highlighted
// headword turned up among them.
bool LocutionTrouvee(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const *mot,
                     XMLGenerateurDefinitionsImpl &generateur, UniChaine const &locution, UniChaine const &chaine)
{
    // Both texts must be set before the module completes the generator and the locutions are
    // written, since the count below is about these texts.
    generateur.MetsChaineASurligner(chaine);
    generateur.MetsLocutionASurligner(locution);
    interface.CompleteGenerateurDef(mot, true, &generateur);
    // The written text is thrown away; the call is made for the count of highlighted headwords
    // that is read next.
    generateur.DonneHTMLLoc(1);
    return generateur.DonneNbVedettesDansLoc() >= 1;
}

// The quotations handed over to the page, which owns them from then on.
void AjouteCitations(XMLGenerateurCitationsImpl &page, std::list<CitationAffichee *> const &citations)
{
    // Each pointer is wrapped exactly once. The list still holds the addresses afterwards, so
    // callers just let it go and must not delete its elements.
    for (CitationAffichee *citation : citations)
        page.AjouteCitation(std::unique_ptr<CitationAffichee>(citation));
}

// The page's headword: a text that is no dictionary entry, with the keys of the
// word when there is one.
void MetsVedetteTexte(XMLGenerateurCitationsImpl &page, InterfaceRovavo_MotResultat const *mot, eLangue langue,
                      UniChaine const &texte)
{
    // The one text fills all three text arguments of the link homograph. Without a word the
    // headword counts as not censurable.
    page.MetsVedette(MotHomographePourLien(mot, langue, texte, texte, texte), mot && mot->EstCensurable());
}

// Every quotation of the word, filtered as asked (else under the content
// filtering); the word heads the page. An empty page for a null word.
std::unique_ptr<XMLGenerateurCitationsImpl> CitationsDuMot(InterfaceRovavoImpl &interface,
                                                           InterfaceRovavo_MotResultat *mot,
                                                           std::optional<bool> filtrage)
{
    auto page = std::make_unique<XMLGenerateurCitationsImpl>(interface.DonneContextePerso());
    if (mot == nullptr)
        return page;
    // The word is prepared before the controller is asked for its quotations, which is why mot is
    // not const.
    interface.PrepareMotPourCombis(mot, false);
    // An explicit true or false wins over the preference. With level 1, a nullopt filters and an
    // explicit false does not.
    bool const filtre = filtrage.value_or(FiltrageActif(interface));
    // Without a controller for the language the page has no quotations, but it still gets its
    // headword below.
    if (CtrlCombi const *ctrl = interface.DonneCtrlCombi(mot->DonneLangue())) {
        std::list<CitationAffichee *> citations;
        ctrl->DonneCitationsMot(mot, citations, filtre);
        AjouteCitations(*page, citations);
    }
    // Here the headword is the dictionary word itself with its parent number, unlike
    // MetsVedetteTexte, which heads the page with a free text.
    page->MetsVedette(MotHomographePourLien(&interface, *mot, NumeroMotParent(*mot)), mot->EstCensurable());
    return page;
}

// The page of the quotations of a combination, headed by texte (the word's
// keys when a word is given).
std::unique_ptr<XMLGenerateurCitationsImpl> CitationsDeCombi(InterfaceRovavoImpl &interface, Combi const &combi,
                                                             InterfaceRovavo_MotResultat const *mot, eLangue langue,
                                                             UniChaine const &texte)
{
    // mot may be null, as for a translation; langue and texte then carry the headword alone. The
    // filtering always follows the preference, since the caller has no say in it here.
    auto page = std::make_unique<XMLGenerateurCitationsImpl>(interface.DonneContextePerso());
    std::list<CitationAffichee *> citations;
    combi.DonneCitationsCombi(citations, FiltrageActif(interface));
    AjouteCitations(*page, citations);
    MetsVedetteTexte(*page, mot, langue, texte);
    return page;
}

// The definitions of a translation's word (kind 1), else of a locution that
// holds its text (kind 2); kind 0 and no text when neither gives one.
Contenu DefinitionsTraduction(InterfaceRovavoImpl &interface, TraductionCombiAffichee const &traduction,
                              OptionsXSL const &options)
{
    Contenu contenu;
    eLangue const langue = traduction.DonneLangue();
    bool estMot = false;
    int32_t numero = 0;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot;
    // numero is a word number only when estMot is true; for a combination it must not be looked up
    // among the words.
    if (traduction.DonneCible(estMot, numero) && estMot)
        mot.reset(interface.DonneMotResultatPourNoMot(numero, langue, false, true));
    // A missing word and one that is only an analysis both go on to the locution search further
    // down.
    if (mot && !mot->EstAnalyseSlmt()) {
        std::unique_ptr<XMLGenerateurDefinitions> definitions(
            interface.DonneGenerateurDef(mot.get(), false, false, PreferencesOuvrage(), PreferencesDefinition()));
        if (definitions) {
            // The kind is set only when there is text, so a caller never sees a kind with an empty
            // page.
            contenu.html = definitions->DonneXMLComplet(XMLGenerateurGenerique::tcDefinitionsSecondaires, options);
            if (!contenu.html.EstVide())
                contenu.type = Contenu::kDefinitionsMot;
        }
        // Returns even when the text is empty: a word that was found but has no definitions does
        // not fall back to locutions.
        return contenu;
    }
    UniChaine const texte = traduction.DonneTexte();
    std::unique_ptr<InterfaceRovavo_MotResultat> pertinent(interface.DonneMotLePlusPertinentPourLocution(texte, langue));
    if (!pertinent)
        return contenu;
    std::unique_ptr<XMLGenerateurDefinitionsImpl> locutions(
        interface.DonneGenerateurDefLocution(pertinent.get(), pertinent->ChaineMot(), pertinent.get(), true));
    if (!locutions)
        return contenu;
    // The translation's text is set as the highlight before the generator is completed, because
    // the count of highlighted headwords decides whether the page is kept.
    locutions->MetsLocutionASurligner(texte);
    locutions->MetsChaineASurligner(texte);
    interface.CompleteGenerateurDef(pertinent.get(), true, locutions.get());
    // Has to be written before the count is read. If the count is 0 the text is dropped again and
    // the kind stays 0.
    contenu.html = locutions->DonneXMLComplet(XMLGenerateurGenerique::tcLocutionsSecondaires, options);
    // Locutions that do not hold the translation define something else.
    if (locutions->DonneNbVedettesDansLoc() < 1)
        contenu.html = UniChaine();
    else if (!contenu.html.EstVide())
        contenu.type = Contenu::kDefinitionsLocution;
    return contenu;
}

} // namespace

// Tries the word's own article, then the locutions of the collocate under up to two highlights,
// and finally those locutions without any. trouve is true only when a highlighted headword turned
// up, so a generator can come back with trouve false. The caller owns the result, which may be
// null.
XMLGenerateurDefinitions *InterfaceRovavoImpl::DonneGenerateurDefCollocatif(InterfaceRovavo_MotResultat const *mot,
                                                                            int noCombi, bool &trouve)
{
    // Set first, so that every early return leaves it false.
    trouve = false;
    std::unique_ptr<Combi> const combi = CombiDuMot(*this, mot, noCombi);
    if (!combi)
        return nullptr;
    UniChaine const texte = combi->DonneTexteCombi(mot);

    // The word's own article, when the combination is one of its locutions.
    PreferencesOuvrage prefsOuvrage;
    MetsPrefsOuvrageConseillees(mot, prefsOuvrage);
    PreferencesDefinition prefsDefinition;
    MetsPrefsDefinitionConseillees(mot, prefsDefinition);
    std::unique_ptr<XMLGenerateurDefinitions> article(
        DonneGenerateurDef(mot, false, true, prefsOuvrage, prefsDefinition));
    // The factory returns the base type, while the highlighting needs the implementation. A
    // missing article also fails the cast and moves on to the collocate.
    if (auto *impl = dynamic_cast<XMLGenerateurDefinitionsImpl *>(article.get()))
        if (LocutionTrouvee(*this, mot, *impl, texte, texte)) {
            trouve = true;
            return article.release();
        }
    article.reset();

    // Then the locutions of the word the combination pairs it with; for a
    // collocate of several words, those of its most relevant word.
    MotResultatImpl const *collocatif = combi->DonneMotCollocatif();
    if (collocatif == nullptr)
        return nullptr;
    std::unique_ptr<InterfaceRovavo_MotResultat> pertinent;
    unsigned int position = 0;
    // Only a collocate that has a space and is not shown as a dictionary entry is replaced by its
    // most relevant word. Contient has to be given a position, but its value is not used.
    if (!collocatif->EstAffichayEnEntreeAuxDicos() && collocatif->ChaineMot().Contient(UniChaine(u" "), &position, 0u))
        pertinent.reset(DonneMotLePlusPertinentPourLocution(collocatif->ChaineMot(), collocatif->DonneLangue()));
    // Must be read before the move below, which leaves pertinent null.
    bool const aPertinent = pertinent != nullptr;
    // The collocate belongs to the combination, so it is cloned; w then owns its word in both
    // cases.
    std::unique_ptr<InterfaceRovavo_MotResultat> const w =
        aPertinent ? std::move(pertinent) : collocatif->Clone_unique_ptr();
    UniChaine const s = w->ChaineMot();
    // Can be true even without a replacement, when the collocate is itself an entry of several
    // words.
    bool const sEstLocution = s.Contient(UniChaine(u" "), &position, 0u);

    // The members are references, so texte, s and rien must be named objects that live through the
    // loop.
    struct Essai {
        UniChaine const &locution;
        UniChaine const &chaine;
        bool permis;
    };
    UniChaine const rien;
    // The first try highlights the whole combination, or the collocate in its place if that has
    // several words. The second highlights only the relevant word, with no other text, and is
    // allowed only when one was looked up. For a one-word collocate such as "eau", only the first
    // try runs.
    Essai const essais[] = {
        {sEstLocution ? s : texte, texte, true},
        {s, rien, aPertinent},
    };
    for (Essai const &essai : essais) {
        if (!essai.permis)
            continue;
        // Each try needs a new generator, because the previous one already carries its highlight
        // texts and written locutions.
        std::unique_ptr<XMLGenerateurDefinitionsImpl> locutions(DonneGenerateurDefLocution(w.get(), s, w.get(), true));
        if (locutions && LocutionTrouvee(*this, w.get(), *locutions, essai.locution, essai.chaine)) {
            trouve = true;
            return locutions.release();
        }
    }
    // Last resort: the collocate's locutions as they are.
    XMLGenerateurDefinitionsImpl *dernier = DonneGenerateurDefLocution(w.get(), s, w.get(), true);
    // No highlight is set and trouve stays false, which tells the caller that the combination
    // itself was not located. A null generator is returned as it is.
    if (dernier)
        CompleteGenerateurDef(w.get(), true, dernier);
    return dernier;
}

// Returns null when the number leads to no combination, whereas the overload for a displayed
// combination returns an empty page. Past the test on combi the word cannot be null.
XMLGenerateurCitations *InterfaceRovavoImpl::DonneGenerateurCitations(InterfaceRovavo_MotResultat *mot, int noCombi)
{
    std::unique_ptr<Combi> const combi = CombiDuMot(*this, mot, noCombi);
    if (!combi)
        return nullptr;
    PrepareMotPourCombis(mot, false);
    return CitationsDeCombi(*this, *combi, mot, mot->DonneLangue(), combi->DonneTexteCombi(mot)).release();
}

XMLGenerateurCitations *InterfaceRovavoImpl::DonneGenerateurCitations(InterfaceRovavo_MotResultat *mot,
                                                                      CombiAffichee *combi)
{
    // Null for a null argument and for any other implementation of CombiAffichee. Both then count
    // as having no stored combination, which gives a page without quotations.
    auto const *affichee = dynamic_cast<CombiAfficheeImpl const *>(combi);
    Combi const *stockee = affichee ? affichee->PreteCombi() : nullptr;
    auto page = std::make_unique<XMLGenerateurCitationsImpl>(DonneContextePerso());
    if (stockee) {
        std::list<CitationAffichee *> citations;
        stockee->DonneCitationsCombi(citations, FiltrageActif(*this));
        AjouteCitations(*page, citations);
    }
    if (mot) {
        PrepareMotPourCombis(mot, false);
        UniChaine texte = stockee ? stockee->DonneTexteCombi(mot) : UniChaine();
        // The headword is plain text, so the marks around the word are taken out: "<v>prendre</v>
        // part" becomes "prendre part".
        texte.Remplace(UniChaine(u"<v>"), UniChaine()).Remplace(UniChaine(u"</v>"), UniChaine());
        MetsVedetteTexte(*page, mot, mot->DonneLangue(), texte);
    }
    return page.release();
}

XMLGenerateurCitations *InterfaceRovavoImpl::DonneGenerateurCitations(InterfaceRovavo_MotResultat *mot,
                                                                      std::optional<bool> filtrage)
{
    // A null word gives an empty page, not a null one.
    return CitationsDuMot(*this, mot, filtrage).release();
}

XMLGenerateurCitations *InterfaceRovavoImpl::DonneGenerateurCitations(TraductionCombiAffichee const *traduction)
{
    bool estMot = false;
    int32_t numero = 0;
    // DonneCible fills estMot and numero, and they mean something only when it returns true.
    if (traduction == nullptr || !traduction->DonneCible(estMot, numero))
        return nullptr;
    eLangue const langue = traduction->DonneLangue();
    // Looked up for word targets too, so a language without an interface gives null in both cases.
    InterfaceRovavo *interfaceLangue = DonneInterfaceRovavoPourLangue(langue);
    if (interfaceLangue == nullptr)
        return nullptr;
    std::unique_ptr<XMLGenerateurCitationsImpl> page;
    if (estMot) {
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(DonneMotResultatPourNoMot(numero, langue, false, true));
        if (!mot)
            return nullptr;
        // With nullopt the content filtering preference decides, as it does in CitationsDeCombi
        // for the other branch.
        page = CitationsDuMot(*this, mot.get(), std::nullopt);
    } else {
        CtrlCombi const *ctrl = DonneCtrlCombi(langue);
        // numero is a combination number of the translation's language, so both the controller and
        // the interface passed are those of that language.
        std::unique_ptr<Combi> const combi = ctrl ? ctrl->DonneCombi(*interfaceLangue, numero) : nullptr;
        if (!combi)
            return nullptr;
        // No word goes with a combination target: the text is asked for without one, and the
        // language comes from the translation.
        page = CitationsDeCombi(*this, *combi, nullptr, langue, combi->DonneTexteCombi(nullptr));
    }
    // Set after both branches, so every page returned here knows its target and source languages.
    page->MetsTraduction(langue, traduction->DonneLangueSource());
    return page.release();
}

XMLGenerateurCitations *InterfaceRovavoImpl::DonneGenerateurCoocExempleTraduction(InterfaceRovavo_MotResultat *mot,
                                                                                  int noCombi)
{
    // The first translation that gives a page wins and later ones are not tried. A page without
    // quotations is still not null, so it ends the search as well; only a translation without a
    // usable target is passed over.
    for (auto const &traduction : TraductionCombiAfficheeImpl::DonneTraductionsAfficheesCombi(*this, mot, noCombi))
        if (XMLGenerateurCitations *page = DonneGenerateurCitations(traduction.get()))
            return page;
    return nullptr;
}

// A single translation is shown through its definitions if it has any. Several translations, or
// one without definitions, go on a multi-word page. The kind stays 0 when nothing could be
// written.
InterfaceRovavo::ContenuCoocDefinitionTraduction
InterfaceRovavoImpl::DonneContenuCoocDefinitionTraduction(InterfaceRovavo_MotResultat *mot, int noCombi,
                                                          OptionsXSL const &options)
{
    std::vector<std::unique_ptr<TraductionCombiAfficheeImpl>> const affichees =
        TraductionCombiAfficheeImpl::DonneTraductionsAfficheesCombi(*this, mot, noCombi);
    Contenu contenu;
    // With two or more translations, definitions are not tried at all.
    if (affichees.size() == 1)
        contenu = DefinitionsTraduction(*this, *affichees.front(), options);
    // Stops when the definitions gave text, or when there is no translation to build a page from.
    if (!contenu.html.EstVide() || affichees.empty())
        return contenu;

    contenu = Contenu();
    OptionsAffichage optionsRecherche;
    // PageTraductions compares the value with "1", so the text matters and not just the presence
    // of the key.
    optionsRecherche[kOptionMultiMotsFusionnerFlexions] = UniChaine(u"1");
    OptionsAffichage optionsAffichage;
    optionsAffichage[kOptionAffichageRAMasquerColonne] = UniChaine(u"1");
    InterfaceRovavo_OptionRecherche option;
    option.RechercheEclair = true;
    option.OptionConvertisseur1 = true;
    // The languages of the page travel in the mask that the call below builds from the
    // translations, which need not share one language.
    option.Langue = eLangue::Invalide;
    // Borrowed pointers: affichees owns the translations and must stay alive until the page is
    // built.
    std::vector<TraductionCombiAffichee *> traductions;
    for (auto const &affichee : affichees)
        traductions.push_back(affichee.get());
    std::unique_ptr<XMLGenerateurMultiMots> page(
        DonneGenerateurMultiMots(traductions, option, optionsRecherche, optionsAffichage));
    if (page) {
        // As with definitions, the kind follows the text: an empty page leaves kind 0.
        contenu.html = page->DonneXMLComplet(XMLGenerateurGenerique::tcResultatsMultimot, options);
        if (!contenu.html.EstVide())
            contenu.type = Contenu::kPageMultiMots;
    }
    return contenu;
}

namespace {

// The page of the words converted under the options, a page of translations.
XMLGenerateurMultiMots *PageTraductions(InterfaceRovavoImpl &interface, std::list<InterfaceRovavo_MotResultat *> const &mots,
                                        UniChaine const &texte, unsigned masque, InterfaceRovavo_OptionRecherche option,
                                        InterfaceRovavoImpl::OptionsAffichage const &optionsRecherche,
                                        InterfaceRovavoImpl::OptionsAffichage const &optionsAffichage)
{
    // The key is tested before its value is read. Only exactly "1" merges; a missing key, "0" or
    // "true" does not.
    bool const fusion = optionsRecherche.Contient(kOptionMultiMotsFusionnerFlexions) &&
                        optionsRecherche.ValeurPour(kOptionMultiMotsFusionnerFlexions) == UniChaine(u"1");
    // The null is the progress context, so these pages are built without reporting progress.
    XMLConvertisseurMultiMots const convertisseur(interface.DonneContextePerso(), &interface, nullptr, fusion);
    // The two false values say that the headword was found and does not differ by case, since no
    // typed text was searched. Unlike the search by headword, this path neither reads nor fills
    // the cache.
    XMLGenerateurMultiMotsImpl *page =
        convertisseur.Conv(texte, mots, false, false, option, masque, optionsAffichage);
    // The type is changed after the conversion, and a failed conversion is passed on as null.
    if (page)
        page->MetsTypePage(XMLGenerateurOuvrageImpl::kPageMultiMotsTraductions);
    return page;
}

} // namespace

XMLGenerateurMultiMots *InterfaceRovavoImpl::DonneGenerateurMultiMots(
    std::vector<TraductionCombiAffichee *> const &traductions, InterfaceRovavo_OptionRecherche option,
    OptionsAffichage const &optionsRecherche, OptionsAffichage const &optionsAffichage)
{
    // mots owns the word results for the whole call; the list made below only borrows them.
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const mots =
        TraductionCombiAffichee::MotResultatPourTraductions(traductions, this);
    UniChaine texte;
    unsigned masque = 0;
    for (TraductionCombiAffichee const *traduction : traductions) {
        if (traduction == nullptr)
            continue;
        // The separator depends on the text so far, not on the index, so skipped null entries
        // leave no stray comma: null, "dog", "hound" gives "dog, hound".
        if (!texte.EstVide())
            texte += UniChaine(u", ");
        texte += traduction->DonneTexte();
        // Adds up the languages: one French and one English translation give a mask with both.
        masque |= MasqueLangue(traduction->DonneLangue());
    }
    // The converter wants a list of raw pointers. Nothing on this path deletes them, unlike the
    // headword search, which has to free its words itself.
    std::list<InterfaceRovavo_MotResultat *> liste;
    for (auto const &mot : mots)
        liste.push_back(mot.get());
    return PageTraductions(*this, liste, texte, masque, option, optionsRecherche, optionsAffichage);
}

// For words already looked up, all under one language. The caller keeps them and must hold them
// until this returns. texte goes to the converter as given, without the cleaning that a typed
// headword gets.
XMLGenerateurMultiMots *InterfaceRovavoImpl::DonneGenerateurMultiMots(
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &mots, UniChaine const &texte, eLangue langue,
    InterfaceRovavo_OptionRecherche option, OptionsAffichage const &optionsRecherche,
    OptionsAffichage const &optionsAffichage)
{
    std::list<InterfaceRovavo_MotResultat *> liste;
    for (auto const &mot : mots)
        liste.push_back(mot.get());
    return PageTraductions(*this, liste, texte, MasqueLangue(langue), option, optionsRecherche, optionsAffichage);
}
