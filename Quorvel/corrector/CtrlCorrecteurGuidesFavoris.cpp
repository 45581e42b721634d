// Guide articles, favourites and display services of the corrector: the
// guides command and its menu of articles, adding the selected word to the
// favourites, and a prism's accented colour.

#include <algorithm>
#include <cmath>
#include <memory>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/RoutinesCouleurs.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/types/IdMot.h"

namespace {

// The next article of a list that repeated commands walk: the index wraps
// to the first past the end and moves on.
uint32_t ArticleSuivant(std::vector<uint32_t> const &articles, int32_t &index)
{
    // The index is brought into range before it is read, because the list may have become shorter
    // since the last call and a negative index counts as 0. With three articles, an index of 5
    // gives 5 % 3 = 2: the last article is returned and the index becomes 0. The remainder is
    // taken by the list's size, so callers must check first that the list isn't empty.
    std::size_t const i = static_cast<std::size_t>(std::max(0, index)) % articles.size();
    index = static_cast<int32_t>((i + 1) % articles.size());
    return articles[i];
}

// A guide article to open: a positive number in French or English.
bool EstArticleGuide(IdArticle const &article)
{
    return article.noArticle > 0 && (article.langue == eLangue::Francais || article.langue == eLangue::Anglais);
}

} // namespace

// ---- The guides ----

void CtrlCorrecteur::OuvreGuidesSurDetection(int origine, uint32_t article)
{
    // The sources of an article are tried in a fixed order and each one that opens something
    // returns, so one command opens one thing: the article passed in, the secondary list for
    // origin 3, the bubble's articles, the single selected row, the secondary list again, the
    // prism's article, then a word search.
    Appli *appli = Appli::Instance();
    if (appli == nullptr)
        return;
    if (article != 0) {
        appli->OuvreGuidesSurArticle(article, -1, UniChaine());
        return;
    }
    // This case always opens the front article and leaves indexArticleGuidesSecondaires alone,
    // unlike the later walk through the same list.
    if (origine == 3 && !articlesGuidesSecondaires.empty()) {
        appli->OuvreGuidesSurArticle(articlesGuidesSecondaires.front(), 4, UniChaine());
        return;
    }

    // The prism's own article, the fallback when nothing closer has one.
    IdArticle secours;
    // The fallback is worked out here but used only near the end, once the closer sources have
    // given nothing. Any main language other than English is treated as French.
    if (contextePerso != nullptr) {
        eLangue const langueDocument = languePrincipale == eLangue::Anglais ? eLangue::Anglais : eLangue::Francais;
        if (prismeCourant != nullptr)
            secours = prismeCourant->DonneArticleGuides(*contextePerso, langueDocument);
        // The main prism is asked only when the current one is absent or has no valid article, and
        // not a second time when both are the same prism.
        if ((prismeCourant == nullptr || !secours.EstValide()) && prismePrincipal != nullptr &&
            prismePrincipal != prismeCourant)
            secours = prismePrincipal->DonneArticleGuides(*contextePerso, langueDocument);
        // With exactly one origin chosen under the etymology prism, that origin's article replaces
        // whatever the prisms gave. With several origins, the prism's article stays.
        if (prismeCourant != nullptr && prismeCourant->DescendantDeOuEgal(Prisme::FiltreEtymologie()) &&
            originesChoisies.size() == 1)
            secours = diacro::DicoDiacroPub::DonneArticlePourLangueSimple(*contextePerso, *originesChoisies.begin());
    }

    // Repeating the command while the correction bubble is visible walks its articles: with two of
    // them it opens the first, the second, then the first again.
    if (infobulle != nullptr && infobulle->EstVisible() && infobulle->DonneEtat() == Tooltip::kCorrection &&
        !articlesGuides.empty()) {
        appli->OuvreGuidesSurArticle(ArticleSuivant(articlesGuides, indexArticleGuides), 4, UniChaine());
        return;
    }
    Filtre const *principal = prismePrincipal != nullptr ? prismePrincipal : DonneFiltreAffichage();
    if ((fenetre != nullptr && fenetre->LDDEstOuverte()) ||
        (principal != nullptr && principal->ModeFiltresParSection())) {
        // A row decides only when it is the sole one selected and has a valid article. Otherwise
        // control falls through to the sources below.
        std::vector<ElementLDD *> const selection = DonneElementsSelectionnesVivants();
        if (selection.size() == 1)
            if (IdArticle const a = selection.front()->DonneArticleGuides(); a.EstValide()) {
                appli->OuvreGuidesSurArticle(a.Encode(), 4, UniChaine());
                return;
            }
    }
    if (detectionCourante && !articlesGuidesSecondaires.empty()) {
        appli->OuvreGuidesSurArticle(ArticleSuivant(articlesGuidesSecondaires, indexArticleGuidesSecondaires), 4,
                                     UniChaine());
        return;
    }
    if (secours.EstValide()) {
        appli->OuvreGuidesSurArticle(secours.Encode(), 4, UniChaine());
        return;
    }
    // Nothing names an article: the selected word is searched in the guides.
    Affichage *courant = DonneAffichageCourant();
    eLangue const langue = courant != nullptr && detectionCourante ? courant->DonneLangueJeton(indiceDetectionCourante)
                                                                   : eLangue::Invalide;
    appli->OuvreGuides(0, DonneMotSousSelection(nullptr), langue, 4, DonneEnveloppeTexteur());
}

void CtrlCorrecteur::DonneEntreesArticlesGuides(std::vector<EntreeArticleGuides> &entrees, bool duPrisme)
{
    // The caller's vector is replaced, not extended, so it ends up empty when there is no article
    // to list.
    entrees.clear();
    // This is the same test of the bubble as in OuvreGuidesSurDetection, so the menu shows the
    // list that the command would walk. Passing duPrisme forces the secondary list.
    bool const deLaBulle = !duPrisme && infobulle != nullptr && infobulle->EstVisible() &&
                           infobulle->DonneEtat() == Tooltip::kCorrection;
    std::vector<uint32_t> const &articles = deLaBulle ? articlesGuides : articlesGuidesSecondaires;
    // The index already points to the article the next command will open, so that is the one
    // ticked: with three articles and an index of 4, position 1. The value articles.size() means
    // no tick, since the loop never reaches it.
    std::size_t const coche =
        deLaBulle && !articles.empty() ? static_cast<std::size_t>(std::max(0, indexArticleGuides)) % articles.size()
                                       : articles.size();
    for (std::size_t i = 0; i < articles.size(); ++i) {
        IdArticle const article = IdArticle::Decode(articles[i]);
        // Dictionary links and the personal alerts are no guide articles.
        if (!EstArticleGuide(article))
            continue;
        UniChaine titre;
        if (RechercheGuidesPropositions *recherche =
                RechercheGuidesPropositions::DonneRechercheGuidesPropositions(article.langue))
            titre = recherche->DonneTitrePourRegle(article.noArticle);
        // An article without a title, or whose language has no search object, is shown by its
        // number.
        if (titre.EstVide())
            titre = UniChaine::DepuisNombre(static_cast<int>(article.noArticle), 10, 0, false, false);
        // The entry carries the encoded article, the form OuvreGuidesSurArticle takes. The tick
        // compares positions in the full list, so skipped entries don't shift it.
        entrees.push_back({FormateTexteQuorvel("Article «\u00a0{1}\u00a0»", titre), articles[i], i == coche});
    }
}

// ---- Favourites ----

void CtrlCorrecteur::CmdAjouterMotFavori()
{
    if (DonneCtrlFavoris() == nullptr)
        return;
    // The pending edit is written before the selection is read, so that the word and its language
    // come from the updated text.
    ReporteModificationEnAttente();
    UniChaine const mot = DonneMotSousSelection(nullptr);
    Affichage *courant = DonneAffichageCourant();
    eLangue langue = courant != nullptr && detectionCourante ? courant->DonneLangueJeton(indiceDetectionCourante)
                                                             : eLangue::Invalide;
    // Each language has its own bit: French alone gives 2, English alone gives 4, and any other
    // language gives 6, which searches both.
    unsigned const masque = langue == eLangue::Francais  ? 1u << 1
                            : langue == eLangue::Anglais ? 1u << 2
                                                         : (1u << 1) | (1u << 2);
    InterfaceRovavo *lexique = DonneInterfaceLexicale();
    std::unique_ptr<InterfaceRovavo_MotResultat> resultat(
        lexique != nullptr && !mot.EstVide() ? lexique->DonneMeilleurMotResultat(mot, masque) : nullptr);
    // The favourites controller may have gone while the pending edit was written.
    CtrlFavoris *favoris = DonneCtrlFavoris();
    if (favoris == nullptr || contextePerso == nullptr)
        return;
    // An empty selection, an absent lexicon and an unknown word all arrive here as a null result,
    // and nothing is added.
    if (resultat == nullptr) {
        DAlerteInfo const alerte(DAlerteInfo::kInformation,
                                 UniChaine(TraduisTexteQuorvel("Cette sélection ne peut être ajoutée aux favoris.")),
                                 UniChaine(TraduisTexteQuorvel("Assurez-vous de sélectionner un mot connu d’Quorvel.")),
                                 titre);
        DAlerte(fenetre != nullptr ? fenetre->DonneFenetreParente() : nullptr, alerte, DDialogue::kBoutonOk,
                DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
        return;
    }
    // The language of the word found takes precedence over that of the token, which may be
    // Invalide when there is no current detection. It then decides which lists are looked up
    // below.
    if (resultat->DonneLangue() == eLangue::Francais || resultat->DonneLangue() == eLangue::Anglais)
        langue = resultat->DonneLangue();
    // The entry of the engine's word, kept as a word of the definitions.
    std::shared_ptr<Favori> favori =
        CreeFavoriPourRequete(*contextePerso, RequeteBibliotheque(*resultat), 0, QorvDefs::kDicoDefinitions);
    // A word the engine gives no fragment for is still the user's word.
    if (favori == nullptr)
        favori = std::make_shared<MotFavori>(contextePerso, *resultat, kComposantDictionnaires,
                                             QorvDefs::kDicoDefinitions);
    // Without any word list for this language, the favourite goes straight into the dictionary
    // favourites. Otherwise the window handles the addition, and without a window nothing is
    // added.
    if (favoris->DonneListes(langue, CtrlFavoris::eListeMots).empty()) {
        // An "add" command never takes a favourite away: a word already there
        // stays, once.
        favoris->AjouteFavori(favori, favoris->DonneFavorisDictionnaires());
        if (Appli *appli = Appli::Instance())
            appli->RafraichisFavoris();
    } else if (fenetre != nullptr) {
        fenetre->AjouteAuxFavoris(favori, langue);
    }
}

// ---- Display services ----

void CtrlCorrecteur::DonneCouleurPrismeAccentuee(uint8_t (&resultat)[3], uint8_t const (&couleur)[3])
{
    float teinte = 0;
    float saturation = 0;
    float luminosite = 0;
    ConvertirRGBVersHSB(couleur[0], couleur[1], couleur[2], teinte, saturation, luminosite);
    // Saturation moves halfway to its maximum, so 0.5 becomes 0.75. A grey has no real hue and is
    // left at 0, or it would take on an arbitrary tint. With the darkening below, (200, 100, 100)
    // becomes about (180, 45, 45).
    if (saturation > 0)
        saturation += (1 - saturation) * 0.5f;
    luminosite *= 0.9f;
    unsigned char r = 0, v = 0, b = 0;
    ConvertirHSBVersRGB(teinte, saturation, luminosite, r, v, b);
    // The result is written only after the source colour has been fully read, so both parameters
    // may refer to the same array.
    resultat[0] = r;
    resultat[1] = v;
    resultat[2] = b;
}
