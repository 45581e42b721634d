#pragma once

// The encyclopedia article window: the work of the dictionaries window that
// shows the online encyclopedia's articles. It turns an address (the
// controller's, a followed link's, a history state's) into a request of its
// controller, shows its local waiting page at once and an overlay after one
// second, then the article the transformer rewrote, or its local error page
// with the reason, or the blocked-article page when the parental filter hides
// the article.
//
// Links are classified before anything is loaded: another article or image
// loads here, an anchor of the page only scrolls, a local page of the program
// opens only from inside the encyclopedia folder, an outside https or http
// address opens in the user's browser, anything else is ignored. A page from
// the service can never make the program act, but for the page scripts'
// commands the transformer allows. A word double-clicked in an article is
// looked up: the window sees the user's own double click on the view and
// reads the selection the engine made, so no script of the page takes part;
// the selection the user makes in an article is read the same way.
//
// GUI thread only.

#include <functional>
#include <memory>

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "Quorvel/dictionary-works/OuvrageAbstrait.h"

class CtrlDictionnaires;
class CtrlWikipedia;
class DAfficheurHtmlAbstraitPourQuorvel;
class FenBibliotheque;
class ReponseRequete;

class FenWikipedia : public OuvrageAbstrait {
    Q_OBJECT
public:
    // The local page a load ended on, for whoever watches the window.
    enum class Page { Aucune, Attente, Article, Erreur, Bloquee, Locale };

    explicit FenWikipedia(FenBibliotheque *fenetre);
    ~FenWikipedia() override;

    // ---- OuvrageAbstrait ----
    void PrepareNouvelleRequete(CtrlDictionnaires *ctrl) override;
    void AssocieCtrl(CtrlDictionnaires *ctrl) override;
    void RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *ctrl) override;
    void MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *ctrl) override;
    void Imprime(QPrinter *imprimante) override;
    void PriseLanceRecherche(CstRecherche::eTypeRecherche type) override;
    void NettoieRecherche() override;
    void MetsFocus(Qt::FocusReason raison) override;
    void ExecuteJavaScript(UniChaine const &script) override;
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override;

    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheur() const { return afficheur; }
    Page DonnePage() const { return page; }
    // The reason the error page gives (empty on other pages).
    QString const &DonneRaison() const { return raison; }
    // Redirections followed in the current load.
    int DonneNbRedirections() const { return redirections; }
    bool AttenteCourteAffichee() const { return attenteAffichee; }
    QTimer &DonneMinuterieAttente() { return minuterieAttente; }

    // The classification of a followed link, a pure function of its text and
    // of what the controller says of it.
    enum class GenreLien { Ignore, Commande, Interne, Ancre, Article, Externe };
    static GenreLien ClasseLien(QUrl const &url, CtrlWikipedia const *ctrl, QString const &urlCourante,
                                bool pageLocale);
    // The local file a text after the internal prefix names inside the folder:
    // its canonical path when it is a regular file there, else empty.
    static QString FichierLocalConfine(QString const &dossier, QString const &reste);
    // At most this many redirections in one load.
    static constexpr int kMaxRedirections = 10;
    // The time the engine takes to select the word under a double click.
    static constexpr int kDelaiSelectionDoubleClicMs = 250;

signals:
    void SignalMetsAJourListeRemplacement(CtrlDictionnaires *leCtrl);
    void SignalEtatEnModification();
    void SignalNouvellePage();
    // A page the user can read was shown (article, local or error page).
    void SignalPageAffichee();
    // A word of an article was double-clicked: the dictionaries window looks
    // it up.
    void SignalMotDoubleCliquay(QString mot);

public slots:
    void PriseLienCliquay(QUrl url);
    void PriseSelectionChange(QString texte);
    void PriseLanceRechercheWikipedia(QUrl url);
    void PriseAfficheAttenteCourte();
    void PriseInvalideCache();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QString SelectionArticle() const;
    void PriseDoubleClicArticle();
    void PriseSelectionArticle();
    void PriseCommandePage(QUrl url);
    void Charge(QString const &adresse);
    void Demande(QString const &adresse);
    void TraiteReponse(std::shared_ptr<ReponseRequete> const &reponse, int identifiant);
    void AffichePage(std::shared_ptr<ReponseRequete> const &reponse);
    void AfficheErreur(QString const &motif);
    void AfficheLocale(int genre);
    QString Dossier() const;
    QString PageLocale(int genre) const;
    // Runs a load of the viewer now, or once the one it is making has ended:
    // the engine may drop a load asked for while another is starting.
    void Montre(std::function<void()> chargement);
    void PriseChargementTermine();

    CtrlWikipedia *ctrl = nullptr;
    FenBibliotheque *fenetre;
    DAfficheurHtmlAbstraitPourQuorvel *afficheur = nullptr;
    QTimer minuterieAttente;
    QTimer minuterieCache;
    int defilementARetablir = 0;
    QList<int> reessais;
    int identifiantCourant = -1;
    int redirections = 0;
    Page page = Page::Aucune;
    QString raison;
    QString urlChargee;
    // The article's selection last handed to the controller.
    QString selectionArticle;
    bool attenteAffichee = false;
    bool chargementEnCours = false;
    std::function<void()> chargementSuivant;
    QTimer minuterieChargement;
};
