// The article factories of the works that need little from the lexicon: the
// lexical field, the conjugation tables and the history of a word, and the
// guide pages.

#include <memory>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/results/PagesGuide.h"
#include "libparlance/lexical/FabriquesGenerateurs_p.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/InterfaceRovavoML.h"

// Makes the page generators for lexical fields, conjugations, word histories and guide articles.
// The conjugation and history requests first turn link options or recommended preferences into
// arguments, then go to a second operation that does the work; the InterfaceRovavoImpl versions of
// those operations answer null. InterfaceRovavoML finds the implementation that serves the word
// and passes the call to it. The guide functions build a short-lived converter for one language
// and return the page it makes, which the caller owns.
XMLGenerateurChampLexical *InterfaceRovavoImpl::DonneGenerateurChampLexical(InterfaceRovavo_MotResultat const *mot,
                                                                            ResultatsChLex *resultats,
                                                                            bool drapeau1, bool drapeau2, int valeur1,
                                                                            int valeur2)
{
    auto *page = new XMLGenerateurChampLexicalImpl(DonneContextePerso(), resultats, drapeau1, drapeau2, valeur1,
                                                   valeur2);
    // Without a word the page is still returned, only with no headword set. With one, the link
    // homograph gets its number from NumeroMotParent, and the word's EstCensurable flag goes along
    // with it.
    if (mot)
        page->MetsVedette(XMLGenerateurOuvrageImpl::MotHomographePourLien(this, *mot, fabriques::NumeroMotParent(*mot)),
                          mot->EstCensurable());
    return page;
}

XMLGenerateurConjugaisons *InterfaceRovavoImpl::DonneGenerateurConjugParams(InterfaceRovavo_MotResultat const *mot,
                                                                            ParametresLien options)
{
    // The link parameters become the sorted option table that the other overload takes, so both
    // ways of asking for conjugations end in the same operation.
    return DonneGenerateurConjugaisons(mot, XMLGenerateurConjugaisons::DonneOptionsAvecParametres(options));
}

XMLGenerateurHistorique *InterfaceRovavoImpl::DonneGenerateurHistorique(InterfaceRovavo_MotResultat const *mot,
                                                                        ParametresLien)
{
    PreferencesOuvrage prefsOuvrage;
    // Fills prefsOuvrage for this word, so it must run before DonneHistorique reads it. The link
    // parameters play no part here, and the definition preferences keep their default values.
    MetsPrefsOuvrageConseillees(mot, prefsOuvrage);
    return DonneHistorique(mot, prefsOuvrage, PreferencesDefinition());
}

namespace {

// The guide converter of a language over its guide search (none when the
// language has no guides). The guide pages only read their context.
XMLConvertisseurGuide ConvertisseurGuide(ContextePerso const &contexte, eLangue langue)
{
    // A null search is accepted: ConvResultat and ConvFormes then give no page, while ConvRequete
    // can still show the stored article.
    return XMLConvertisseurGuide(const_cast<ContextePerso &>(contexte), langue,
                                 RechercheGuidesPropositions::DonneRechercheGuidesPropositions(langue));
}

} // namespace

std::unique_ptr<XMLGenerateurGuide>
DonneGenerateurGuide(InterfaceRovavoImpl &interface, std::shared_ptr<RechercheGuidesPropositions::Resultat> resultat)
{
    if (!resultat)
        return nullptr;
    // The language is read from the result here, in a statement of its own, because the next one
    // moves resultat away.
    XMLConvertisseurGuide convertisseur = ConvertisseurGuide(interface.DonneContextePerso(), resultat->langue);
    // The converter dies on return, but the page does not: Fabrique releases it from the converter
    // before handing it over.
    return convertisseur.Conv(std::move(resultat));
}

std::unique_ptr<XMLGenerateurGuide> DonneGenerateurGuide(InterfaceRovavoImpl &interface, eLangue langue,
                                                         int &noArticle,
                                                         RechercheGuidesPropositions::EnsembleFormes const &formes)
{
    XMLConvertisseurGuide convertisseur = ConvertisseurGuide(interface.DonneContextePerso(), langue);
    return convertisseur.Conv(noArticle, formes);
}

std::unique_ptr<XMLGenerateurGuide> DonneGenerateurGuide(InterfaceRovavoImpl &interface, eLangue langue,
                                                         int &noArticle, UniChaine const &nom)
{
    XMLConvertisseurGuide convertisseur = ConvertisseurGuide(interface.DonneContextePerso(), langue);
    return convertisseur.Conv(noArticle, nom, &interface);
}

// ---- Module operations, as a language without these works ----

XMLGenerateurConjugaisons *InterfaceRovavoImpl::DonneGenerateurConjugaisons(
    InterfaceRovavo_MotResultat const *, nbk::TableTriee<UniChaine, unsigned int> const &)
{
    // Null tells the caller that there is no conjugation page; DonneGenerateurConjugParams passes
    // it on unchanged.
    return nullptr;
}

XMLGenerateurHistorique *InterfaceRovavoImpl::DonneHistorique(InterfaceRovavo_MotResultat const *,
                                                              PreferencesOuvrage const &, PreferencesDefinition const &)
{
    return nullptr;
}

XMLGenerateurConjugaisons *InterfaceRovavoML::DonneGenerateurConjugaisons(
    InterfaceRovavo_MotResultat const *mot, nbk::TableTriee<UniChaine, unsigned int> const &options)
{
    // ImplPourMot needs a word to choose by, so a null word gives null without calling it. A word
    // that no implementation serves gives null too.
    InterfaceRovavoImpl *interface = mot ? ImplPourMot(mot) : nullptr;
    return interface ? interface->DonneGenerateurConjugaisons(mot, options) : nullptr;
}

XMLGenerateurHistorique *InterfaceRovavoML::DonneHistorique(InterfaceRovavo_MotResultat const *mot,
                                                            PreferencesOuvrage const &prefsOuvrage,
                                                            PreferencesDefinition const &prefsDefinition)
{
    // Same choice as for the conjugations: the preferences go unchanged to the implementation of
    // the word's language, and null comes back when there is none.
    InterfaceRovavoImpl *interface = mot ? ImplPourMot(mot) : nullptr;
    return interface ? interface->DonneHistorique(mot, prefsOuvrage, prefsDefinition) : nullptr;
}
