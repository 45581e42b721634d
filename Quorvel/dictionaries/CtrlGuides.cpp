/*
 * Drives the language guides window, which shows either an article or a search result in one
 * language at a time. A change of page follows a fixed order: the page being left is added to the
 * history, then the fields change, the article is remembered in the preferences, and the observer
 * is told. The order matters because the history, shared through the application, can call
 * CreeEtatCourant back to read those same fields. Going back or forward takes two steps: the
 * history hands out a state, and RetablisEtat copies it into the fields without recording
 * anything.
 */
#include "Quorvel/dictionaries/CtrlGuides.h"

#include <algorithm>

#include <QCoreApplication>
#include <QString>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/preferences/Prefs.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/results/PagesGuide.h"

namespace {

std::shared_ptr<CtrlEtats> HistoriqueGuides(SourceEtats *source)
{
    Appli *const appli = Appli::Instance();
    return appli ? appli->DonneCtrlBibliotheque(1, source) : nullptr;
}

Prefs::PrefsGuides *PrefsGuides()
{
    Prefs *const prefs = Prefs::Instance();
    return prefs ? &prefs->DonnePrefsGuides() : nullptr;
}

void SauvegardePrefsGuides()
{
    if (Prefs *const prefs = Prefs::Instance())
        prefs->SauvegardeSection(UniChaine(u"guides"));
}

// Returns an empty id when nothing is remembered. With an unknown language the number is kept but
// the language becomes Invalide, so callers must check the language before using the number.
IdArticle ArticleRetenu(eLangue langue)
{
    Prefs::PrefsGuides *const g = PrefsGuides();
    if (!g)
        return {};
    auto const it = g->articles.find(static_cast<int32_t>(langue));
    if (it == g->articles.end())
        return {};
    // A remembered language the guides do not have names no article.
    int32_t const l = it->second.first;
    return IdArticle(l == 1 || l == 2 ? static_cast<eLangue>(l) : eLangue::Invalide, it->second.second);
}

bool EstActive(ContextePerso const &c, eLangue l)
{
    return (l == eLangue::Francais || l == eLangue::Anglais) && c.LangueEstActive(l);
}

int PremiereFeuille(ContextePerso const &c, NoeudGuide const *noeud)
{
    NoeudGuide const *const feuille = noeud ? noeud->DonnePremiereFeuille(c) : nullptr;
    return feuille ? feuille->NoArticle() : 0;
}

} // namespace

ICtrlGuidesObserver::~ICtrlGuidesObserver() = default;

CtrlGuides::CtrlGuides(ContextePerso &contexte, SourceEtats *source)
    : contexte(contexte), interface(InterfaceRovavoImpl::CreeInstance(contexte)), source(source ? source : this)
{
    Prefs::PrefsGuides const *const g = PrefsGuides();
    eLangue const retenue = g ? static_cast<eLangue>(g->langueDernierArticle) : eLangue::Invalide;
    eLangue const voulue = EstActive(contexte, retenue) ? retenue : libparlance::DonneLangueActivePreferee(contexte);
    // ChangeLangue ignores the language already set, so starting from Invalide lets an active
    // French or English through. If it refuses, French is set directly, without touching the
    // preferences.
    langue = eLangue::Invalide;
    ChangeLangue(voulue);
    if (langue == eLangue::Invalide)
        langue = eLangue::Francais;
    // Bit i of the mask stands for language i: a mask of 6 loads the trees of languages 1 and 2. A
    // language without a tree gets no entry, so Arbre gives null for it.
    uint32_t const actives = contexte.DonnePrefs().LanguesActives();
    for (int i = 0; i < 4; ++i)
        if (actives & (1u << i))
            if (ArborescenceGuide *const arbre = ArborescenceGuide::DonneArborescence(static_cast<eLangue>(i)))
                arborescences[static_cast<eLangue>(i)] = arbre;
    HistoriqueGuides(this->source);
    IdArticle const retenu = ArticleRetenu(langue);
    // A number remembered under another or an invalid language counts as 0, and then the spelling
    // guide's first leaf opens. This needs the trees loaded above.
    noArticleCourant = retenu.langue == langue ? retenu.noArticle : 0;
    if (noArticleCourant == 0)
        if (ArborescenceGuide *const arbre = Arbre(langue))
            noArticleCourant = PremiereFeuille(contexte, &arbre->GuideOrthographe());
}

CtrlGuides::~CtrlGuides()
{
    observateur.reset();
    propositions.clear();
    // The history can outlive this object, so its pointer to the source must go; OublieSource
    // leaves it alone if another source has taken over.
    if (std::shared_ptr<CtrlEtats> const h = HistoriqueGuides(nullptr))
        h->OublieSource(source);
}

std::shared_ptr<CtrlEtats> CtrlGuides::Historique() const { return HistoriqueGuides(nullptr); }

ArborescenceGuide *CtrlGuides::Arbre(eLangue l) const
{
    auto const it = arborescences.find(l);
    return it == arborescences.end() ? nullptr : it->second;
}

void CtrlGuides::MetsObservateur(std::unique_ptr<ICtrlGuidesObserver> o) { observateur = std::move(o); }

void CtrlGuides::Notifie(void (ICtrlGuidesObserver::*quoi)())
{
    if (observateur)
        (observateur.get()->*quoi)();
}

// Each language keeps its own last article. This changes the preferences in memory;
// SauvegardePrefsGuides writes them.
void CtrlGuides::RetiensArticle(IdArticle const &id, bool surRecherche)
{
    if (Prefs::PrefsGuides *const g = PrefsGuides()) {
        g->articles[static_cast<int32_t>(id.langue)] = {static_cast<int32_t>(id.langue), id.noArticle};
        g->estSurRecherche = surRecherche;
    }
}

void CtrlGuides::ChangeLangue(eLangue l)
{
    if (!EstActive(contexte, l) || l == langue)
        return;
    langue = l;
    if (Prefs::PrefsGuides *const g = PrefsGuides())
        g->langueDernierArticle = static_cast<int32_t>(l);
    // A result's number is read in the current language, so a result can't survive the change.
    // Callers must therefore set resultatCourant after this call, as AfficheResultat does.
    resultatCourant.reset();
}

// AfficheResultat sets noArticleCourant to 0, so while a result is shown its number has to be
// worked out from the result.
int CtrlGuides::DonneNoArticleCourant() const
{
    if (resultatCourant)
        return DonneIdentArticleResultat(resultatCourant).noArticle;
    return noArticleCourant;
}

// The number in a result is converted to the absolute article number by the search that goes with
// it, or else by the current language's search. With neither, the id keeps the language with
// number 0.
IdArticle CtrlGuides::DonneIdentArticleResultat(std::shared_ptr<Resultat> const &resultat) const
{
    if (!resultat)
        return {};
    RechercheGuidesPropositions const *const recherche =
        resultat->recherche ? resultat->recherche : RechercheGuidesPropositions::DonneRechercheGuidesPropositions(langue);
    if (!recherche)
        return IdArticle(langue, 0);
    return IdArticle(langue, recherche->PreteInfoPourNoArticle(resultat->noArticle).NoArticleAbs());
}

void CtrlGuides::AfficheArticle(IdArticle const &id, UniChaine const &chaine)
{
    if (id.langue == langue && id.noArticle == noArticleCourant)
        chaineASurligner = chaine;
    // An article already shown, directly or through a search result, makes no history entry and no
    // notification. Neither does the invalid number.
    if (id.noArticle == ArborescenceGuide::ArticleInvalide() ||
        (id.langue == langue && id.noArticle == noArticleCourant && !resultatCourant) ||
        (resultatCourant && id.langue == langue && DonneIdentArticleResultat(resultatCourant).noArticle == id.noArticle))
        return;
    // The node is looked up before the page changes, so an article that can't be found leaves the
    // page and the history as they were and only gives a message.
    ArborescenceGuide *const arbre = EstActive(contexte, id.langue) ? Arbre(id.langue) : nullptr;
    NoeudGuide const *const noeud = arbre ? arbre->DonneNoeudGuide(contexte, id.noArticle) : nullptr;
    if (!noeud) {
        SignaleArticleInvalide();
        return;
    }
    MemoriseEtatGuides();
    ChangeLangue(id.langue);
    // A node with articles below it opens at its first leaf; when there is none, the node's own
    // number is used.
    int const article = PremiereFeuille(contexte, noeud);
    defilement = 0;
    resultatCourant.reset();
    chaineRecherchee.Vide();
    chaineASurligner = chaine;
    noArticleCourant = article ? article : id.noArticle;
    RetiensArticle(IdArticle(id.langue, noArticleCourant), false);
    Notifie(&ICtrlGuidesObserver::ArticleChange);
}

// A null result just drops the current one, without a history entry or a notification. Otherwise
// the result is stored after ChangeLangue, which would discard it, and an inactive l leaves the
// current language in place.
void CtrlGuides::AfficheResultat(std::shared_ptr<Resultat> const &resultat, eLangue l)
{
    if (!resultat) {
        resultatCourant.reset();
        return;
    }
    MemoriseEtatGuides();
    resultatCourant.reset();
    ChangeLangue(l);
    defilement = 0;
    noArticleCourant = 0;
    RetiensArticle(IdArticle(langue, 0), true);
    resultatCourant = resultat;
    chaineRecherchee = resultat->chaineCompletee;
    Notifie(&ICtrlGuidesObserver::ArticleChange);
}

void CtrlGuides::ChercheArticles(UniChaine const &texte, eLangue l)
{
    propositions.clear();
    RechercheGuidesPropositions *recherche = nullptr;
    if (EstActive(contexte, l))
        recherche = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(l);
    else
        recherche = RechercheGuidesPropositions::DonneRechercheGuidesPropositions(langue);
    if (!recherche)
        return;
    RechercheGuidesPropositions::ListeResultats const trouves =
        recherche->TrouveArticlesPossibles(interface.get(), texte, ~0u);
    // Best score first, then the titles in the reader's order; each title is
    // converted once, not at every comparison (this runs at each keystroke).
    struct Rangee {
        std::shared_ptr<Resultat> resultat;
        QString titre;
    };
    std::vector<Rangee> rangees;
    rangees.reserve(trouves.Taille());
    for (std::shared_ptr<Resultat> const &r : trouves)
        if (r)
            rangees.push_back({r, QString(r->titreLong)});
    // Equal scores are ordered by title: scores 5, 9, 5 for Virgule, Accent, Accord give Accent,
    // Accord, Virgule. Null results were left out above, so both sides can be dereferenced.
    std::stable_sort(rangees.begin(), rangees.end(), [](Rangee const &a, Rangee const &b) {
        if (a.resultat->score != b.resultat->score)
            return a.resultat->score > b.resultat->score;
        return a.titre.localeAwareCompare(b.titre) < 0;
    });
    propositions.reserve(rangees.size());
    for (Rangee &r : rangees)
        propositions.push_back(std::move(r.resultat));
}

// A page with no generator returns empty texts and the current number. Otherwise the number and
// file name come from the generator, and the number may differ from the one asked for.
void CtrlGuides::DonneContenuPage(int &noArticle, UniChaine &nomFichier, UniChaine &xml)
{
    nomFichier.Vide();
    xml.Vide();
    noArticle = DonneNoArticleCourant();
    std::unique_ptr<XMLGenerateurGuide> generateur;
    if (resultatCourant) {
        generateur = DonneGenerateurGuide(*interface, resultatCourant);
    } else if (ArborescenceGuide *const arbre = Arbre(langue)) {
        NoeudGuide const *const noeud = arbre->DonneNoeudGuide(contexte, noArticle);
        int numero = noArticle;
        if (noeud)
            generateur = DonneGenerateurGuide(*interface, langue, numero, noeud->NomFichier());
    }
    if (!generateur)
        return;
    xml = generateur->DonneXML();
    noArticle = generateur->NoArticle();
    nomFichier = generateur->NomFichier();
}

// Italic tags in the title become quotation marks: guillemets with thin spaces in French, curly
// quotes in English. Titles in other languages keep their tags, and an unknown article gives an
// empty title.
UniChaine CtrlGuides::DonneTitreArticle(ContextePerso const &contexte, IdArticle const &id)
{
    NoeudGuide const *const noeud = ArborescenceGuide::DonneNoeudGuide(contexte, id);
    if (!noeud)
        return UniChaine();
    QString titre = noeud->Titre();
    if (id.langue == eLangue::Francais) {
        titre.replace(QStringLiteral("<i>"), QStringLiteral("«\u2009")).replace(QStringLiteral("</i>"),
                                                                              QStringLiteral("\u2009»"));
    } else if (id.langue == eLangue::Anglais) {
        titre.replace(QStringLiteral("<i>"), QStringLiteral("“")).replace(QStringLiteral("</i>"), QStringLiteral("”"));
    }
    return UniChaine(titre);
}

EtatAbstrait *CtrlGuides::CreeEtatCourant()
{
    auto *const etat = new EtatGuides;
    etat->IdArticle = IdArticle(langue, DonneNoArticleCourant());
    if (ArborescenceGuide *const arbre = Arbre(langue)) {
        if (NoeudGuide const *const noeud = arbre->DonneNoeudGuide(contexte, etat->IdArticle.noArticle)) {
            etat->ChaineMot = noeud->Titre();
            NoeudGuide const *const principal = noeud->DonneGuidePrincipal();
            ArborescenceGuide *const arbreAppli = Arbre(Traductions::DonneLanguePourApplicationCourante());
            NoeudGuide const *const memeAppli =
                arbreAppli ? arbreAppli->DonneNoeudGuide(contexte, etat->IdArticle.noArticle) : nullptr;
            // The main guide's title is added only when the tree of the application's language has
            // no article of the same number as this one. With the guides in that language both
            // lookups use the same tree, so Ouvrage stays empty.
            if (principal && (!memeAppli || memeAppli->NoArticle() != noeud->NoArticle()))
                etat->Ouvrage = principal->Titre();
        }
    }
    if (resultatCourant) {
        etat->Resultat = resultatCourant;
        etat->ChaineRecherchee = chaineRecherchee;
    }
    etat->ChaineASurligner = chaineASurligner;
    etat->Defilement = defilement;
    etat->OptionRecherche.Langue = langue;
    return etat;
}

// The state's language goes first because ChangeLangue may drop the result, which is set again
// further down. Nothing is added to the history: for a state that came from Navigue, the position
// has already moved.
void CtrlGuides::RetablisEtat(EtatAbstrait const *e)
{
    auto const *const etat = dynamic_cast<EtatGuides const *>(e);
    if (!etat)
        return;
    defilement = etat->Defilement;
    ChangeLangue(etat->IdArticle.langue);
    noArticleCourant = etat->IdArticle.noArticle;
    RetiensArticle(etat->IdArticle, etat->Resultat != nullptr);
    // Needed even after ChangeLangue, which returns early and keeps the old result when the
    // language is the same.
    resultatCourant.reset();
    chaineRecherchee.Vide();
    if (etat->Resultat) {
        resultatCourant = etat->Resultat;
        chaineRecherchee = etat->ChaineRecherchee;
    }
    chaineASurligner = etat->ChaineASurligner;
    Notifie(&ICtrlGuidesObserver::ArticleChange);
}

// Goes to the first leaf of the language's tree, not of the spelling guide as the constructor
// does. It saves nothing and tells no one; EffaceHistorique adds both.
void CtrlGuides::EffaceHistoriqueFenetre()
{
    ArborescenceGuide *const arbre = Arbre(langue);
    noArticleCourant = arbre ? PremiereFeuille(contexte, arbre->DonnePremiereFeuille(contexte)) : 0;
    if (std::shared_ptr<CtrlEtats> const h = Historique())
        h->Vide();
    chaineRecherchee.Vide();
    propositions.clear();
    if (Prefs::PrefsGuides *const g = PrefsGuides())
        g->estSurRecherche = false;
    resultatCourant.reset();
}

void CtrlGuides::EffaceHistorique()
{
    EffaceHistoriqueFenetre();
    recherchesRecentes.clear();
    Notifie(&ICtrlGuidesObserver::ArticleChange);
    Notifie(&ICtrlGuidesObserver::RechercheEffacee);
    Notifie(&ICtrlGuidesObserver::RecentesEffacees);
    // Saving records the page now shown, so while recording is on the saved history holds that one
    // page instead of none.
    SauvegardeHistoriqueGuides();
}

void CtrlGuides::AjouteRechercheRecente(UniChaine const &texte)
{
    std::u16string t = texte.Texte();
    while (!t.empty() && t.back() == u' ')
        t.pop_back();
    // Only the newest search is compared, once trailing spaces are removed: after "accord", the
    // text "accord " is ignored, but an older search can come in again. Spaces alone add nothing.
    if (t.empty() || (!recherchesRecentes.empty() && recherchesRecentes.front() == UniChaine(t)))
        return;
    recherchesRecentes.push_front(UniChaine(t));
}

// Call it while the fields still describe the page being left. AjouteEtatCourant does nothing
// while recording is suspended, but the save still takes place.
void CtrlGuides::MemoriseEtatGuides()
{
    if (std::shared_ptr<CtrlEtats> const h = Historique())
        h->AjouteEtatCourant();
    SauvegardeHistoriqueGuides();
}

bool CtrlGuides::PeutReculer()
{
    std::shared_ptr<CtrlEtats> const h = Historique();
    // At position 0 going back is still possible if the first entry is a finished record: with A
    // recorded and B on screen, Navigue first adds B at position 1 and then steps back to A.
    return h && (h->DonnePosition() > 0 || (!h->DonneHistorique().empty() && !h->DonneHistorique().front()->EstCourant()));
}

bool CtrlGuides::PeutAvancer()
{
    std::shared_ptr<CtrlEtats> const h = Historique();
    return h && h->DonnePosition() + 1 < h->DonneHistorique().size();
}

std::vector<UniChaine> CtrlGuides::DonneMenuEtats(int32_t &indexCourant)
{
    indexCourant = -1;
    std::shared_ptr<CtrlEtats> const h = Historique();
    return h ? h->DonneTitres(indexCourant) : std::vector<UniChaine>();
}

EtatAbstrait *CtrlGuides::DonneEtatHistorique(int index)
{
    std::shared_ptr<CtrlEtats> const h = Historique();
    return h ? h->Navigue(index, false) : nullptr;
}

EtatAbstrait *CtrlGuides::DonneEtatPrecedent()
{
    std::shared_ptr<CtrlEtats> const h = Historique();
    // Moves only the history; the window changes when the state is passed to RetablisEtat.
    return h ? h->Navigue(-1, true) : nullptr;
}

EtatAbstrait *CtrlGuides::DonneEtatSuivant()
{
    std::shared_ptr<CtrlEtats> const h = Historique();
    return h ? h->Navigue(1, true) : nullptr;
}

void CtrlGuides::RetireEtatDesRecents(EtatAbstrait *etat)
{
    if (std::shared_ptr<CtrlEtats> const h = Historique())
        h->RetireDesRecents(etat, true);
}

void CtrlGuides::SignaleArticleInvalide()
{
    if (observateur)
        observateur->AfficheMessage(UniChaine(QCoreApplication::translate("Quorvel", "Article invalide")));
}

void CtrlGuides::SauvegardeHistoriqueGuides()
{
    std::shared_ptr<CtrlEtats> const h = Historique();
    if (!h)
        return;
    // Recording comes first so that the page on screen is in both the texts and the indexes, which
    // must describe the same recents.
    h->MemoriseEtatCourant();
    std::vector<UniChaine> textes;
    {
        nbk::StVerrouilleDMutex verrou(&h->DonneMutex());
        for (EtatAbstrait const *const etat : h->DonneRecents())
            textes.push_back(etat->DonneXml());
    }
    if (StockageHistoriqueNavigation *const stockage = StockageHistoriqueNavigation::Instance())
        stockage->SauvegardeGuides(textes, h->DonneIndexHistorique());
    SauvegardePrefsGuides();
}

void CtrlGuides::ChargeHistoriqueGuides(ContextePerso const &contexte)
{
    StockageHistoriqueNavigation const *const stockage = StockageHistoriqueNavigation::Instance();
    std::shared_ptr<CtrlEtats> const h = HistoriqueGuides(nullptr);
    if (!stockage || !h)
        return;
    // The recents must be filled before RetablisHistorique, which resolves each saved index
    // against them. Texts that give no state are skipped.
    for (UniChaine const &texte : stockage->DonneContenu().historiqueGuides)
        if (EtatAbstrait *const etat = CreeEtatGuidesDepuisXml(contexte, texte))
            h->AjouteAuxRecents(etat);
    h->RetablisHistorique(stockage->DonneContenu().flechesGuides);
}

IdArticle DonneIdentArticleGuide(int genre, eLangue langue)
{
    if (langue == eLangue::Invalide)
        if (Prefs::PrefsGuides const *const g = PrefsGuides())
            langue = static_cast<eLangue>(g->langueDernierArticle);
    // Kind 0 asks for the remembered article. If nothing is remembered it goes on to the spelling
    // guide, like 1, 10 and the other kinds without a case.
    if (genre == 0) {
        IdArticle const retenu = ArticleRetenu(langue);
        if (retenu.langue != eLangue::Invalide || retenu.noArticle != 0)
            return retenu;
    }
    ArborescenceGuide *const arbre = ArborescenceGuide::DonneArborescence(langue);
    if (!arbre)
        return {};
    NoeudGuide const *noeud = nullptr;
    switch (genre) {
    case 2: noeud = &arbre->GuideLexique(); break;
    case 3: noeud = &arbre->GuideGrammaire(); break;
    case 4: noeud = &arbre->GuideSyntaxe(); break;
    case 5: noeud = &arbre->GuideStyle(); break;
    case 6: noeud = &arbre->GuidePonctuation(); break;
    case 7: noeud = &arbre->GuideTypographie(); break;
    case 8: noeud = &arbre->GuideRedaction(); break;
    case 9: noeud = &arbre->GuidePointsDeLangue(); break;
    case 11: noeud = &arbre->GuideHistorique(); break;
    case 12: noeud = &arbre->GuidePhonetique(); break;
    // This guide depends on the personal context, so without an application or a context the id
    // comes back empty.
    case 13: {
        Appli *const appli = Appli::Instance();
        ContextePerso const *const c = appli ? appli->DonneContextePerso() : nullptr;
        noeud = c ? arbre->GuideFrancaisAnglais(*c) : nullptr;
        break;
    }
    default: noeud = &arbre->GuideOrthographe(); break;
    }
    return noeud ? IdArticle(langue, noeud->NoArticle()) : IdArticle();
}
