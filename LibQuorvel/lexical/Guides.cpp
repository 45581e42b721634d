/*
 * Answers questions about the language guides from two engine sources kept per language, the tree
 * of guides and the index of proposals. Services that generate XML or search for proposals also
 * need an engine interface: they lock the context's mutex, borrow the interface, and give both
 * back in the reverse order on leaving. Anything that cannot be found yields an empty text, an
 * empty list, a null or an invalid number rather than an error. Only a generator that cannot be
 * created is logged.
 */
#include "LibQuorvel/lexical/Guides.h"

#include <algorithm>
#include <vector>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/results/PagesGuide.h"

using serviceslexicaux::EmpruntInterface;

namespace guides {

namespace {

constexpr char kSource[] = "Guides";

std::string Prefixe(StTrace const &trace)
{
    return serviceslexicaux::Prefixe(kSource, trace);
}

// The index's description of an article by its number, when the index has it.
RechercheGuidesPropositions::InfoArticle const *InfoArticle(IdArticle const &id)
{
    // Presence is checked before the description is borrowed. The pointer returned leads into the
    // index's own data, so callers must neither free nor modify it.
    RechercheGuidesPropositions *index = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(id.langue);
    if (!index || !index->PossedeArticleAvecNoArticleQuorvel(id.noArticle))
        return nullptr;
    return &index->PreteInfoPourNoArticleQuorvel(id.noArticle);
}

// Common path of the XML services, which differ only in the generator that genere creates. It
// receives the borrowed implementation and the article number as a modifiable local copy, since id
// is const.
template <typename Generation>
UniChaine XMLArticle(StTrace const &trace, ContextePerso const &contexte, IdArticle const &id, Generation genere)
{
    // The declaration order matters: locals are destroyed in reverse, so the generator goes first,
    // then the interface returns to the pool, and the mutex is released last. Borrowing before
    // locking would give the interface back after another caller could enter the context.
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    // Without an implementation the answer is an empty text and no log line, unlike the generator
    // failure below.
    if (!emprunt.Impl())
        return UniChaine();
    int numero = id.noArticle;
    std::unique_ptr<XMLGenerateurGuide> const generateur = genere(*emprunt.Impl(), numero);
    if (!generateur) {
        LOG(ERROR) << Prefixe(trace) << "Impossible d'instancier XMLGenerateurGuide.\n";
        return UniChaine();
    }
    return generateur->DonneXML();
}

} // namespace

bool ArticlePeutEtreAjoutayAuxFavoris(ContextePerso const &contexte, IdArticle const &id)
{
    // An unknown article gives false, just as a node with children does.
    NoeudGuide const *noeud = ArborescenceGuide::DonneNoeudGuide(contexte, id);
    return noeud != nullptr && noeud->NbEnfants() == 0;
}

UniChaine DonneApercuFavorisAvecIdentificateur(IdArticle const &id)
{
    RechercheGuidesPropositions::InfoArticle const *info = InfoArticle(id);
    if (!info)
        return UniChaine();
    // The cleaning works on a copy because the preview belongs to the index, which must keep its
    // own text unchanged.
    UniChaine apercu = info->apercu;
    apercu.NettoieBlancs();
    apercu.ConsolideBlancs();
    return apercu;
}

Article DonneArticleAvecNomArticle(StTrace const &trace, ContextePerso const &contexte, eLangue langue,
                                   UniChaine const &nomArticle, DLocale)
{
    // Both numbers start as the tree's invalid number, so an early return for a missing tree or an
    // unknown name reports no article and an empty xml.
    Article article;
    article.noArticle = ArborescenceGuide::ArticleInvalide();
    article.noArticleGuide = ArborescenceGuide::ArticleInvalide();
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(langue);
    if (!arbre)
        return article;
    int numero = arbre->TrouveNoArticle(nomArticle);
    if (numero == ArborescenceGuide::ArticleInvalide())
        return article;
    // An article without a main guide keeps the invalid number here, but its own number and XML
    // are still delivered.
    if (NoeudGuide const *guide = arbre->DonneGuidePrincipal(numero))
        article.noArticleGuide = guide->NoArticle();
    // From here on only the XML is at stake: if the interface or the generator is missing, the
    // article still carries its numbers.
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl()) {
        article.noArticle = numero;
        return article;
    }
    std::unique_ptr<XMLGenerateurGuide> const generateur =
        DonneGenerateurGuide(*emprunt.Impl(), langue, numero, UniChaine());
    // Read after the generator is created, so if that call changed numero, the changed number is
    // the one reported.
    article.noArticle = numero;
    if (generateur)
        article.xml = generateur->DonneXML();
    else
        LOG(ERROR) << Prefixe(trace) << "Impossible d'instancier XMLGenerateurGuide.\n";
    return article;
}

int DonneIdNoeudGuideAvecIdentificateur(IdArticle const &id)
{
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(id.langue);
    NoeudGuide const *guide = arbre ? arbre->DonneGuidePrincipal(id.noArticle) : nullptr;
    return guide ? guide->NoArticle() : 0;
}

int DonneIdentificateurArticleAvecResultat(eLangue langue, ResultatGuide resultat)
{
    ResultatGuide const r = std::move(resultat);
    RechercheGuidesPropositions *index = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(langue);
    // The result's noArticle is a position in the index, not the number an IdArticle carries. With
    // 10 articles, position 9 is looked up and position 10 gives 0.
    if (!index || !r || r->noArticle >= index->DonneNbArticles())
        return 0;
    return index->PreteInfoPourNoArticle(r->noArticle).NoArticleAbs();
}

std::vector<Guide> DonneListeGuides(ContextePerso const &contexte, eLangue langue)
{
    std::vector<Guide> liste;
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(langue);
    if (!arbre)
        return liste;
    NoeudGuide const &racine = arbre->DonneRacine();
    UniChaine const introduction(u"Introduction");
    UniChaine const separateur(u", ");
    for (int i = 0; i < racine.NbEnfants(); ++i) {
        NoeudGuide const *enfant = racine.EnfantALIndex(contexte, i);
        if (!enfant)
            continue;
        Guide g;
        g.nbFeuilles = enfant->DonneNbFeuilles(contexte);
        // The length is tested before a title is added, so titles are never cut and the summary
        // may pass 200. At 195 characters, a title of 30 still goes in with its separator, giving
        // 227, and the loop then stops.
        for (int j = 0; j < enfant->NbEnfants() && g.sommaire.Longueur() < 200; ++j) {
            NoeudGuide const *section = enfant->EnfantALIndex(contexte, j);
            if (!section || section->Titre() == introduction)
                continue;
            // The separator precedes a kept title instead of following it, so skipped sections
            // leave no stray comma: "Introduction", "A", "B" gives "A, B".
            if (!g.sommaire.EstVide())
                g.sommaire += separateur;
            g.sommaire += section->Titre();
        }
        g.titre = enfant->Titre();
        g.noArticle = enfant->NoArticle();
        liste.push_back(std::move(g));
    }
    return liste;
}

NoeudGuide const *DonneNoeudAvecIdentificateur(ContextePerso const &contexte, IdArticle const &id)
{
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(id.langue);
    return arbre ? arbre->DonneNoeudGuide(contexte, id.noArticle) : nullptr;
}

nbk::ListeC<ResultatGuide> DonnePropositionsAvecChaine(ContextePerso const &contexte, eLangue langue, UniChaine texte)
{
    nbk::ListeC<ResultatGuide> liste;
    RechercheGuidesPropositions *index = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(langue);
    if (!index)
        return liste;
    {
        // The lock and the loan last only for this block; the sorting below works on the results
        // alone and does not hold up other callers of the context.
        std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
        EmpruntInterface const emprunt(contexte);
        if (!emprunt.Interface())
            return liste;
        liste = index->TrouveArticlesPossibles(emprunt.Interface(), texte, 4294967295u);
    }
    // std::stable_sort needs random access iterators, which a vector provides.
    std::vector<ResultatGuide> tries(liste.begin(), liste.end());
    std::stable_sort(tries.begin(), tries.end(), [](ResultatGuide const &a, ResultatGuide const &b) {
        // Null results go last. Two nulls compare as equal, because the test is false both ways,
        // which keeps the ordering valid for the sort.
        if (!a || !b)
            return a != nullptr && b == nullptr;
        if (a->score != b->score)
            return a->score > b->score;
        // Reached only on equal scores. Results whose titles also compare equal keep the engine's
        // order, since the sort is stable.
        return a->titreLong.CompareLocale(b->titreLong) < 0;
    });
    nbk::ListeC<ResultatGuide> resultat;
    for (ResultatGuide &r : tries)
        resultat.Ajoute(std::move(r));
    return resultat;
}

UniChaine DonneTitreLongAvecIdentificateur(IdArticle const &id)
{
    RechercheGuidesPropositions *index = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(id.langue);
    return index ? index->DonneTitrePourRegle(id.noArticle) : UniChaine();
}

std::vector<TraductionArticle> DonneTraductions(ContextePerso const &contexte, IdArticle const &id)
{
    std::vector<TraductionArticle> traductions;
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(id.langue);
    if (!arbre)
        return traductions;
    // French pairs with English, and any other language pairs with French.
    eLangue const autre = id.langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais;
    for (IdArticle const &equivalent : arbre->DonneEquivalents(contexte, id.noArticle)) {
        ArborescenceGuide *sien = ArborescenceGuide::DonneArborescence(equivalent.langue);
        // Each equivalent is looked up in the tree of its own language. One without a tree or a
        // node is dropped, so the list can be shorter than the engine's.
        NoeudGuide const *noeud = sien ? sien->DonneNoeudGuide(contexte, equivalent.noArticle) : nullptr;
        if (!noeud)
            continue;
        NoeudGuide const *guide = noeud->DonneGuidePrincipal();
        TraductionArticle t;
        t.langue = autre;
        t.noArticle = equivalent.noArticle;
        t.noArticleGuide = guide ? guide->NoArticle() : 0;
        t.titre = noeud->Titre();
        traductions.push_back(std::move(t));
    }
    return traductions;
}

UniChaine DonneXMLArticleAvecIdentificateur(StTrace const &trace, ContextePerso const &contexte, IdArticle const &id,
                                            DLocale locale)
{
    // The plain article takes the highlighting path with an empty word.
    return DonneXMLArticleAvecMotSurlignay(trace, contexte, id, UniChaine(), locale);
}

UniChaine DonneXMLArticleAvecMotSurlignay(StTrace const &trace, ContextePerso const &contexte, IdArticle const &id,
                                          UniChaine const &mot, DLocale)
{
    // Capturing by reference works because XMLArticle calls the lambda before returning and does
    // not keep it.
    return XMLArticle(trace, contexte, id, [&](InterfaceRovavoImpl &impl, int &numero) {
        return DonneGenerateurGuide(impl, id.langue, numero, mot);
    });
}

UniChaine DonneXMLArticleSurlignayAvecListeInfoPourForme(StTrace const &trace, ContextePerso const &contexte,
                                                         IdArticle const &id,
                                                         RechercheGuidesPropositions::EnsembleFormes const &formes,
                                                         DLocale)
{
    // Passing a set of forms instead of one word selects another overload of DonneGenerateurGuide;
    // the locking and failure handling stay the same.
    return XMLArticle(trace, contexte, id, [&](InterfaceRovavoImpl &impl, int &numero) {
        return DonneGenerateurGuide(impl, id.langue, numero, formes);
    });
}

} // namespace guides
