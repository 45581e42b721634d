/*
 * Builds guide article pages and converts search results, sets of forms or queries into them. Each
 * conversion finds the article's file name and its content, highlighted where a search supplies
 * it, and ends in Fabrique, which creates the page and adds its sorted see-also links. The page
 * later wraps that content and the links in a container, then has the complete document made with
 * options chosen by platform. The converter owns a page only until it hands it over; it merely
 * borrows its context and its search.
 */
#include "libparlance/results/PagesGuide.h"

#include <algorithm>
#include <string>
#include <utility>

#include "libparlance/articles/OptionsBureauXSL.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/ReglesPoliceCSS.h"

XMLGenerateurGuideImpl::XMLGenerateurGuideImpl(ContextePerso &contexte, eLangue langue, int32_t noArticle,
                                               UniChaine nomFichier, UniChaine contenu)
    : XMLGenerateurOuvrageImpl(contexte), langue(langue), noArticle(noArticle), nomFichier(std::move(nomFichier)),
      contenu(std::move(contenu))
{
    // The base class starts with a homograph of its own; it must be given the guide's language to
    // match the page.
    PreteMotHomographe().MetsLangue(langue);
}

XMLGenerateurGuideImpl::~XMLGenerateurGuideImpl() = default;

UniChaine XMLGenerateurGuideImpl::GenereXMLVoirAussi() const
{
    // An article without links gets no see-also element at all, rather than an empty one.
    if (liens.empty())
        return UniChaine();
    UniChaine xml(u"<voir_aussi>");
    for (LienVoirAussi const &lien : liens) {
        // The reference stands inside a quoted attribute and the title is element text, so each
        // goes through its own escaping call before it joins the markup.
        xml += UniChaine(u"<lien_article r=\"") + EchappeTexteExterne(lien.reference) + UniChaine(u"\">");
        xml += EchappeChaineBrute(lien.texte, false, false, false);
        xml += UniChaine(u"</lien_article>");
    }
    xml += UniChaine(u"</voir_aussi>");
    return xml;
}

XMLConvertisseurGuide::XMLConvertisseurGuide(ContextePerso &contexte, eLangue langue,
                                             RechercheGuidesPropositions *recherche)
    : contexte(&contexte), langue(langue), recherche(recherche)
{
}

// The context and the search are borrowed, so their pointers are simply copied. The page is owned
// and is moved, which leaves the other converter without one.
XMLConvertisseurGuide::XMLConvertisseurGuide(XMLConvertisseurGuide &&autre) noexcept
    : contexte(autre.contexte), langue(autre.langue), dernierArticle(autre.dernierArticle),
      recherche(autre.recherche), generateur(std::move(autre.generateur))
{
}

XMLConvertisseurGuide &XMLConvertisseurGuide::operator=(XMLConvertisseurGuide &&autre) noexcept
{
    // Without this test, moving a converter onto itself would destroy its page at the reset.
    if (this != &autre) {
        generateur.reset();
        contexte = autre.contexte;
        langue = autre.langue;
        dernierArticle = autre.dernierArticle;
        recherche = autre.recherche;
        generateur = std::move(autre.generateur);
    }
    return *this;
}

XMLConvertisseurGuide::~XMLConvertisseurGuide() = default;

void XMLConvertisseurGuide::MetsGenerateur(std::unique_ptr<XMLGenerateurGuideImpl> nouveau)
{
    // The number must be read before the move empties nouveau. A null page clears the current one
    // but keeps the last article number.
    if (nouveau)
        dernierArticle = nouveau->NoArticle();
    generateur = std::move(nouveau);
}

namespace indexdefloc {

IIndexDefinitionsLocutions::~IIndexDefinitionsLocutions() = default;

} // namespace indexdefloc

// ---- The guide article page ----

namespace {

UniChaine SansDeclarationXML(UniChaine const &contenu)
{
    std::u16string_view t = contenu.Texte();
    std::size_t debut = 0;
    // A leading byte order mark is one UTF-16 unit and is skipped before the blanks: with a mark
    // and one space, debut ends at 2.
    if (!t.empty() && t[0] == u'\uFEFF')
        debut = 1;
    while (debut < t.size() && (t[debut] == u' ' || t[debut] == u'\n' || t[debut] == u'\r' || t[debut] == u'\t'))
        ++debut;
    // With no declaration, the content is returned as it is if nothing was skipped, otherwise from
    // its first useful character.
    if (t.substr(debut, 5) != u"<?xml")
        return debut == 0 ? contenu : UniChaine(t.substr(debut));
    // The two closing characters of the declaration go too, hence fin + 2. If the declaration is
    // never closed, the content is returned whole.
    std::size_t const fin = t.find(u"?>", debut);
    return fin == std::u16string_view::npos ? contenu : UniChaine(t.substr(fin + 2));
}

} // namespace

void XMLGenerateurGuideImpl::TrieLiens()
{
    // Links are grouped by language, then ordered by title and last by article number, so equal
    // titles have a fixed order. Titles compare by UTF-16 code unit, not by dictionary order: é
    // (U+00E9) comes after z (U+007A).
    std::stable_sort(liens.begin(), liens.end(), [](LienVoirAussi const &a, LienVoirAussi const &b) {
        if (a.langue != b.langue)
            return a.langue < b.langue;
        if (a.texte.Texte() != b.texte.Texte())
            return a.texte.Texte() < b.texte.Texte();
        return a.noArticle < b.noArticle;
    });
}

bool XMLGenerateurGuideImpl::EstPageTitre() const
{
    // Title pages are recognised only by the start of their file name, in French or English, with
    // case respected.
    std::u16string const &nom = nomFichier.Texte();
    return nom.starts_with(u"Titre_") || nom.starts_with(u"Title_");
}

UniChaine XMLGenerateurGuideImpl::DonneXMLPartiel(eTypeContenu type)
{
    return type == tcArticleGuide ? DonneXMLArticleGuide() : UniChaine();
}

UniChaine XMLGenerateurGuideImpl::DonneXMLArticleGuide()
{
    // The buffer is emptied first because everything below appends to it; a second call would
    // otherwise repeat the article.
    PreteXML() = UniChaine();
    if (contenu.EstVide())
        return UniChaine();
    GenereXMLDebutContenant(tcArticleGuide);
    bool const pageTitre = EstPageTitre();
    if (pageTitre)
        PreteXML() += UniChaine(u"<page_titre>");
    // The article's markup is the guides' own data, inserted as it stands but for
    // its own XML declaration, which cannot stand inside the page.
    PreteXML() += SansDeclarationXML(contenu);
    // The links go inside the title page element when there is one, and before the container is
    // closed, so that the elements stay properly nested.
    PreteXML() += GenereXMLVoirAussi();
    if (pageTitre)
        PreteXML() += UniChaine(u"</page_titre>");
    GenereXMLFinContenant();
    return PreteXML();
}

UniChaine const &XMLGenerateurGuideImpl::DonneXML()
{
    ContextePerso const *contexte = DonneContextePerso();
    UniChaine const plateforme = DonnePlateforme();
    // A platform that matches none of the cases below keeps these default choices.
    ChoixOptionsPage choix;
    unsigned const scriptsBureau =
        OptionsXSLJavaScript::kJavaScriptSelectionQt | OptionsXSLJavaScript::kJavaScriptFindAndReplaceDOMText;
    if (plateforme == kPlateformeMac) {
        choix.ajustements = OptionsXSLAjustements::kAjustementsMac;
        choix.scripts = scriptsBureau;
        choix.supplementaires = OptionsXSLSupplementaires::kCheminDepuisDossierRessources;
        // The guides have a font of their own.
        if (contexte) {
            typPoliceAffichage const police = contexte->DonnePrefsPrivees().DonnePoliceGuides();
            AjouteReglesPoliceCSS(choix.regles, police.nom, police.taille);
        }
    } else if (plateforme == kPlateformeWin) {
        choix.ajustements = OptionsXSLAjustements::kAjustementsWindows;
        choix.scripts = scriptsBureau;
    } else if (plateforme == kPlateformeLinux) {
        choix.ajustements = OptionsXSLAjustements::kAjustementsLinux;
        choix.scripts = scriptsBureau;
    } else if (plateforme == kPlateformeiPad) {
        choix.format = AfficheModeCompact() ? OptionsXSL::kFormatCompact : OptionsXSL::kFormatMoyen;
        choix.presentation = OptionsXSL::kPresentationNative;
        choix.ajustements = OptionsXSLAjustements::kAjustementsIPad | OptionsXSLAjustements::kAjustementsContextesQmo;
        choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        choix.degrades = OptionsXSLDegrades::kDegradeHaut | OptionsXSLDegrades::kDegradeBas;
        choix.classes.Ajoute(UniChaine(u"pourDegrades"));
    } else if (plateforme == kPlateformeiPhone) {
        choix.format = OptionsXSL::kFormatEtroit;
        choix.ajustements = OptionsXSLAjustements::kAjustementsIPhone;
        choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        choix.degrades = OptionsXSLDegrades::kDegradeHaut | OptionsXSLDegrades::kDegradeBas;
        choix.classes.Ajoute(UniChaine(u"pourDegrades"));
    }
    document = static_cast<XMLGenerateurGenerique &>(*this).DonneXMLComplet(tcArticleGuide,
                                                                           OptionsDePage(*this, std::move(choix)));
    // The finished page is kept in the member and copied to the shared buffer, which held only
    // parts of it. The returned reference is to the member, so the next call changes what it
    // shows.
    PreteXML() = document;
    return document;
}

// ---- The conversions ----

namespace {

// An empty name means that the language has no guide tree or the tree has no such article.
// ConvRequete tests for it before reading a stored article.
UniChaine NomFichierGuide(ContextePerso const &contexte, eLangue langue, int noArticle)
{
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(langue);
    if (!arbre)
        return UniChaine();
    NoeudGuide const *noeud = arbre->DonneNoeudGuide(contexte, noArticle);
    return noeud ? noeud->NomFichier() : UniChaine();
}

} // namespace

std::unique_ptr<XMLGenerateurGuide> XMLConvertisseurGuide::Fabrique(int noArticle, UniChaine nomFichier,
                                                                    UniChaine contenu)
{
    // Set before ExtraitVoirAussi, which looks up the links by this number.
    dernierArticle = noArticle;
    generateur = std::make_unique<XMLGenerateurGuideImpl>(*contexte, langue, noArticle, std::move(nomFichier),
                                                          std::move(contenu));
    ExtraitVoirAussi();
    // The page changes hands here as a pointer to its base type, and from then on the caller alone
    // owns it.
    return std::unique_ptr<XMLGenerateurGuide>(CedeGenerateur().release());
}

void XMLConvertisseurGuide::ExtraitVoirAussi()
{
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(langue);
    if (!recherche || !arbre || !generateur)
        return;
    for (IdArticle const &id : arbre->DonneVoirAussi(*contexte, dernierArticle)) {
        // A link may lead to a guide in another language, so its title and file name come from
        // that language's search. If there is none, the link is dropped and the others are kept.
        RechercheGuidesPropositions *autre = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(id.langue);
        if (!autre)
            continue;
        RechercheGuidesPropositions::InfoArticle const &info = autre->PreteInfoPourNoArticleQuorvel(id.noArticle);
        XMLGenerateurGuideImpl::LienVoirAussi lien;
        lien.langue = static_cast<int32_t>(id.langue);
        lien.noArticle = id.noArticle;
        lien.texte = info.titreLong;
        lien.reference = info.nomFichier;
        generateur->AjouteLien(std::move(lien));
    }
    // Sorting waits until all links are in, because the order depends on their titles and not on
    // the tree.
    generateur->TrieLiens();
}

std::unique_ptr<XMLGenerateurGuide>
XMLConvertisseurGuide::ConvResultat(std::shared_ptr<RechercheGuidesPropositions::Resultat> const &resultat)
{
    if (!recherche || !resultat)
        return nullptr;
    RechercheGuidesPropositions::InfoArticle const &info = recherche->PreteInfoPourNoArticle(resultat->noArticle);
    // The result's own number serves only to look up the article; the page is made with the
    // noArticleAbs found there, the number the guide tree is then asked about for links.
    return Fabrique(info.noArticleAbs, info.nomFichier, recherche->DonneHTMLSurlignayPourResultat(resultat));
}

std::unique_ptr<XMLGenerateurGuide>
XMLConvertisseurGuide::ConvFormes(int &noArticle, RechercheGuidesPropositions::EnsembleFormes const &formes)
{
    if (!recherche)
        return nullptr;
    // The search runs before the file name is looked up, so the name and the page both use the
    // value noArticle holds afterwards.
    UniChaine contenu = recherche->DonneHTMLSurlignayPourResultat(noArticle, formes);
    return Fabrique(noArticle, NomFichierGuide(*contexte, langue, noArticle), std::move(contenu));
}

std::unique_ptr<XMLGenerateurGuide> XMLConvertisseurGuide::ConvRequete(int &noArticle, UniChaine const &requete,
                                                                       InterfaceRovavo *interface)
{
    UniChaine const nomFichier = NomFichierGuide(*contexte, langue, noArticle);
    UniChaine contenu;
    // Highlighting needs both a query and a search. If either is missing, the content stays empty
    // and the stored article is used below.
    if (!requete.EstVide() && recherche)
        contenu = recherche->DonneHTMLSurlignayPourResultat(interface, requete, noArticle);
    // Also covers a search that returned nothing: the reader gets the plain article instead. If
    // the file name is empty as well, the page is still made, but its article XML will be empty.
    if (contenu.EstVide() && !nomFichier.EstVide())
        contenu = ArborescenceGuide::DonneContenuArticle(langue, libparlance::DonneCheminGuides(langue), nomFichier);
    return Fabrique(noArticle, nomFichier, std::move(contenu));
}
