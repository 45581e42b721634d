/*
 * Stands in for the web page of a correction bubble, so that a test decides what the page replies
 * and when it stays silent. The guard registers a factory with TooltipQt; each view built by it
 * sends its scripts back to the guard's current answer function. Calls worth checking are kept in
 * public lists and counters on the view. Load ends and script results arrive through the event
 * loop, so a test must let events run before it looks at their effects. The guard must outlive its
 * views' use of scripts, because their callbacks hold a pointer to it.
 */
#pragma once

// A scripted explanation view for the correction bubble: a page load answers
// with a queued load end, a script with a queued answer from the test's table
// (a value, or nothing at all), the selection with the test's text. Every view
// made by the factory is kept (guarded) so that tests can look at it.

#include <functional>
#include <optional>
#include <vector>

#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>
#include <QVBoxLayout>

#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"

namespace essais_zone {

// One object is both the Qt widget and the interface Quorvel talks to, which is why
// PreteMoiEnWidget can simply return this.
class FauxAfficheur : public DAfficheurHtmlQtAbs, public DAfficheurHtmlAbstraitPourQuorvel {
public:
    // The answer to a script: nullopt means the page never answers.
    using Reponse = std::function<std::optional<QVariant>(QString const &script)>;

    // Builds a script result in the shape of a measured page: Taille(300, 120) gives a map with
    // largeur 300.0 and hauteur 120.0.
    static QVariantMap Taille(double largeur, double hauteur)
    {
        return QVariantMap{{QStringLiteral("largeur"), largeur}, {QStringLiteral("hauteur"), hauteur}};
    }

    explicit FauxAfficheur(QWidget *parent, Reponse r) : DAfficheurHtmlQtAbs(parent), reponse(std::move(r))
    {
        auto *l = new QVBoxLayout(this);
        // Without margins the inner widget fills the view, so a fixed size given to the view is
        // also the size of vueWeb once the layout has run.
        l->setContentsMargins(0, 0, 0, 0);
        vueWeb = new QWidget(this);
        l->addWidget(vueWeb);
    }

    // ---- What the tests read ----
    QStringList pages;
    QStringList scripts;
    QList<QUrl> urls;
    QList<QSize> taillesFixes;
    QList<double> largeursFixes;
    QString selection;
    QColor fond;
    ePolitiqueBarreDefilement politiqueVerticale = ePolitiqueSelonBesoin;
    int doitAfficher = 0;
    int peutCacher = 0;
    QWidget *vueWeb = nullptr;
    Reponse reponse;

    // ---- The scripted answers ----
    void PrendsHtml(UniChaine html, bool) override
    {
        // The page is recorded at once, but the signal is posted, so the caller finishes its own
        // work before it hears of the end of the load. With this as the context object, Qt drops
        // the posted call if the view is destroyed first.
        pages.append(QString(html));
        QMetaObject::invokeMethod(
            this, [this] { emit SignalChargementTerminay(true); }, Qt::QueuedConnection);
    }
    void EvalueJavaScript(QString const &script, RappelJavaScript rappel) const override
    {
        // The interface declares the method const although recording changes the list. The cast is
        // defined behaviour as long as the view itself was not created const, as with the
        // factory's plain new.
        const_cast<FauxAfficheur *>(this)->scripts.append(script);
        // Three cases: no answer function gives the 300 by 120 map, a function returning nullopt
        // leaves rappel uncalled, and any other value is delivered. An invalid QVariant still
        // counts as an answer, unlike nullopt.
        std::optional<QVariant> const r = reponse ? reponse(script) : std::optional<QVariant>(Taille(300, 120));
        if (!r)
            return;
        QVariant const valeur = *r;
        // The lambda holds copies of the callback and the value, since both locals are gone when
        // the timer fires. The view as context cancels the answer if it is destroyed in the
        // meantime.
        QTimer::singleShot(0, const_cast<FauxAfficheur *>(this), [rappel, valeur] { rappel(valeur); });
    }
    void EvalueJavaScript(QString const &script) const override
    {
        // A script sent without a callback is only recorded; the answer function is not consulted,
        // so a test that counts its calls sees nothing here.
        const_cast<FauxAfficheur *>(this)->scripts.append(script);
    }
    UniChaine DonneSelectionTexte() const override { return UniChaine(selection); }
    void PrendsTailleFixe(QSize const &taille) override
    {
        // The size is also applied, so that code reading the widget's geometry sees it.
        // setFixedSize sets both the minimum and the maximum, so a later PrendsTaille cannot move
        // the view away from this size.
        taillesFixes.append(taille);
        setFixedSize(taille);
    }
    void PrendsTaille(QSize const &taille) override { resize(taille); }
    // Only recorded: the widget keeps its width, unlike with PrendsTailleFixe.
    void PrendsLargeurFixe(double largeur) override { largeursFixes.append(largeur); }
    void PrendsUrl(QUrl const &url) override { urls.append(url); }
    void MetsCouleurArrierePlan(QColor couleur) override { fond = couleur; }
    void ActualiserPolitiqueBarreDefilement(eOrientation o, ePolitiqueBarreDefilement p) override
    {
        // A horizontal policy is ignored, so politiqueVerticale cannot be overwritten by it.
        if (o == eOrientationVerticale)
            politiqueVerticale = p;
    }
    void DoitAfficher() override { ++doitAfficher; }
    void PeutCacher() override { ++peutCacher; }
    bool EstCeWebView(QObject const *objet) const override { return objet == vueWeb; }
    // The filter sits on the inner widget, so the object it receives is the one EstCeWebView
    // recognises; events sent to the outer view do not pass through it.
    void InstalleEventFilterSurWebView(QWidget *filtre) override { vueWeb->installEventFilter(filtre); }
    DAfficheurHtmlQtAbs *PreteMoiEnWidget() override { return this; }
    QWidget *PreteWebView() override { return vueWeb; }

    // ---- The rest does nothing ----
    QSize DonneTailleContenuWebFramePrincipal() const override { return {}; }
    void Imprime(QPrinter *, QRect const &, bool, DImprimanteAbs *) override {}
    void ImprimeWebView(QPrinter *, QRect const &, bool, DImprimanteAbs *) override {}
    void PrendsPoliceParDefaut(QFont const &, bool) override {}
    void ForceRedessinage() override {}
    QObject *PreteWebPage() override { return nullptr; }
    void PriseZoom(double) override {}
    void PriseSelectionnerTout() override {}
    void ActiveSelectionMotSurSimpleClic(bool) override {}
    void ArreteChargement() override {}
    void CopierSelection() const override {}
    void Defile(int, int) override {}
    void DefileVersAncre(UniChaine) override {}
    UniChaine DonneContenuHtml() const override { return {}; }
    int DonnePositionBarreDefilement(eOrientation) const override { return 0; }
    void EffaceTout() override {}
    bool JavascriptEstAccessible() const override { return true; }
    void MetsPermetTelechargement(bool) override {}
    void MetsAvertisLorsqueJavascriptEstAccessible(bool) override {}
    void MetsForceRafraichissement(bool) override {}
    void MetsPositionBarreDefilement(eOrientation, int) override {}
    void MetsZoomActif(bool) override {}
    void PrendsCheminContenu(UniChaine) override {}
    void PrendsTexte(UniChaine) override {}
    void MetsPageVide() override {}
    bool PrendsXml(UniChaine) override { return false; }
    bool RestaureBarreDefilement(int, bool) override { return false; }
    int SauvegardeBarreDefilement(bool, bool) override { return 0; }
    void SelectionneTout() override {}
    void Zoom(double f) override { zoom = f; }
    double DonneZoom() const override { return zoom; }
    WidgetRechercheAbstrait *PreteWidgetRecherche() override { return nullptr; }
    void MetsAttributSurWebView(Qt::WidgetAttribute, bool) override {}
    void MetsTailleMinimale(QSize) override {}
    QPoint DonnePositionDefilement() const override { return {}; }
    QUrl DonneUrlPageCourante() const override { return {}; }
    // Emitted directly, not queued like the end of a load, so directly connected slots have run
    // when this returns.
    void SimuleLienCliquay(QUrl const &url) override { emit SignalUrlChangay(url); }
    void CallbackNettoyerRecherche() override {}
    void CallbackRecherche() override {}
    void CallbackRemplacer() override {}
    void CallbackRemplacerTout() override {}
    UniChaine DonneContexteSelection() const override { return {}; }
    int DonnePositionSelection() const override { return 0; }
    UniChaine DonneFragmentSelection() const override { return {}; }
    eLangue DonneLangueSelection() const override { return {}; }
    std::unique_ptr<ObjetComplementaireAfficheur> DonneObjetComplementaire() const override { return nullptr; }
    UniChaine DonneSelectionPourDOM() const override { return {}; }
    void MetsMenuSelectionPermis(bool) override {}
    void MetsIndicateurHote(bool) override {}
    void MetsSelectionPourDOM(UniChaine const &) override {}

private:
    double zoom = 1.0;
};

// Installs the fake factory for the life of the guard; the views it made are
// listed in creation order.
class StFabriqueFausse {
public:
    explicit StFabriqueFausse(FauxAfficheur::Reponse r = {}) : reponse(std::move(r))
    {
        TooltipQt::MetsFabriqueAfficheur([this](QWidget *parent) -> DAfficheurHtmlAbstraitPourQuorvel * {
            // The views read the guard's answer at each script, so that a test
            // can change it for views that already exist.
            auto *vue = new FauxAfficheur(parent, [this](QString const &script) -> std::optional<QVariant> {
                // The same default as in EvalueJavaScript has to be repeated here: the callback
                // given to the view is never empty, so the view's own fallback does not apply to
                // views from this factory.
                return reponse ? reponse(script) : std::optional<QVariant>(FauxAfficheur::Taille(300, 120));
            });
            vues.push_back(vue);
            return vue;
        });
    }
    // Puts an empty function in place, not the factory that was there before, so the lifetimes of
    // two guards must not overlap.
    ~StFabriqueFausse() { TooltipQt::MetsFabriqueAfficheur({}); }
    // The installed factory captures this guard's address; a copy would not be the one the views
    // consult, yet its destructor would remove the factory.
    StFabriqueFausse(StFabriqueFausse const &) = delete;
    StFabriqueFausse &operator=(StFabriqueFausse const &) = delete;

    FauxAfficheur::Reponse reponse;
    // An entry turns null when its view is destroyed but keeps its place, so indexes stay those of
    // creation and a test must expect null entries.
    std::vector<QPointer<FauxAfficheur>> vues;
};

} // namespace essais_zone
