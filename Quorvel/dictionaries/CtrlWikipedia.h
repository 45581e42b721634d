#pragma once

// The encyclopedia work: the online encyclopedia's article about the headword,
// French or English edition, rewritten by the page transformer (the plug-in
// libarticleparser, loaded for the controller's life). The controller finds
// the article's address of a word (open search, then the other edition's
// language links), downloads the page and hands the answer to its window, the
// encyclopedia article window, through a callback.
//
// Without the transformer the work is not offered (EstDisponible false) and
// starts no request. Without a configured service (the server-selection
// file's "Encyclopedie" object) it sends nothing either: the window shows its
// message page at once.
//
// GUI thread only. Every request's completion comes back on the main queue
// and only while the controller lives: nothing waits for the network on the
// GUI thread, and the destructor cancels what is still running.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/ReponsesEncyclopedie.h"
#include "libarticleparser/ArticleParser.h"

class QObject;
class ReponseRequete;

// One style sheet or script that every article receives (the transformer's
// shared layout).
using RessourceArticleParser = ComplementEnLigne;

// The transformer's table behind calls that check each entry: a missing
// library, a missing entry, a null slot or an operation that throws answer as
// without transformer (false, empty text).
class TableArticleParser {
public:
    // Loads "libarticleparser" from the folder (the program's by default).
    explicit TableArticleParser(QString const &dossier = QString());
    ~TableArticleParser();
    TableArticleParser(TableArticleParser const &) = delete;
    TableArticleParser &operator=(TableArticleParser const &) = delete;

    bool EstChargee() const;
    std::optional<UniChaine> TransformePageImage(UniChaine const &page, UniChaine const &adresse,
                                                 UniChaine const &prefixe, UniChaine const &titre) const;
    bool EstArticleBloque(UniChaine const &titre, UniChaine const &page) const;
    // Null without a head in the page.
    std::optional<UniChaine> InsereEntete(UniChaine const &page, UniChaine const &adresse) const;
    void MetsRessources(std::vector<RessourceArticleParser> const &ressources) const;
    bool EstUrlImage(UniChaine const &adresse) const;
    bool EstUrlArticle(UniChaine const &adresse) const;
    bool EstUrlArticleAvecAncre(UniChaine const &adresse) const;
    bool EstUrlInterne(UniChaine const &adresse) const;
    UniChaine DonneTitre(UniChaine const &adresse) const;
    std::vector<RessourceArticleParser> DonneRessources() const;
    void MetsFrancaisActif(bool actif) const;
    void MetsAnglaisActif(bool actif) const;

private:
    std::unique_ptr<ChargeurArticleParser> chargeur;
};

class CtrlWikipedia : public CtrlDictionnaires {
public:
    // The window's receiver of a page answer and of the load's serial.
    using Rappel = std::function<void(std::shared_ptr<ReponseRequete>, int)>;

    // dossierBibliotheque: where libarticleparser is looked for (empty: the
    // program's folder).
    explicit CtrlWikipedia(IFenOuvrages *proprietaire = nullptr, CtrlDefinitionsLocutions *definitions = nullptr,
                           QString const &dossierBibliotheque = QString());
    ~CtrlWikipedia() override;

    // ---- CtrlDictionnaires ----
    UniChaine DonneNomOuvrage(int nombre) const override;
    UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const override;
    UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) override;
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override;
    int DonneNoSelection() const override;
    bool ASelection() const override;
    int DonneGenreOuvrage() const override;
    int DonneGenreTemporaire() const override;
    bool AfficheVedette() const override;
    bool EstDisponible() const override;
    bool RafraichisSiNecessaire() override;
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) override;
    EtatAbstrait *CreeEtat() override;
    void RetablisEtat(EtatAbstrait const *etat) override;
    EtatAbstrait *CreeEtatPourLien(ParametresLien const &parametres) override;

    // ---- for the encyclopedia window ----
    // Makes the address current ("http:" becomes "https:", apostrophes
    // straight); true when it changed.
    bool MetsUrl(UniChaine const &adresse);
    // Requests the page; the callback gets the answer on the GUI thread,
    // unless a later load came first. Returns the load's serial, or -1 (all
    // bits) without transformer or service, the callback then dropped.
    unsigned LanceChargementPage(UniChaine const &adresse, Rappel rappel);
    void InvalideRessources();
    bool EstPageImage(UniChaine const &adresse) const;
    bool EstArticle(UniChaine const &adresse) const;
    bool EstArticleAvecAncre(UniChaine const &adresse) const;
    bool EstLienInterne(UniChaine const &adresse) const;
    bool TransformePageImage(UniChaine &page) const;
    bool InsereEntetePage(UniChaine &page) const;
    bool EstArticleBloque(UniChaine const &page) const;
    void ExecuteScriptsPage();
    UniChaine DonneUrlPageRecherche() const;
    // "PageAdulteWiki" (0), "PageAttenteWiki" (1), "PageErreurWiki" (2), then
    // the application's language code and ".html".
    UniChaine DonneNomPageLocale(int genre) const;
    // The address the open search would start from when no service answers:
    // the article prefix of the language and the word's form.
    UniChaine DonneUrlArticleSansService(InterfaceRovavo_MotResultat const *mot, eLangue langue) const;

    UniChaine const &DonneUrlCourante() const { return urlCourante; }
    UniChaine const &DonneTitreArticle() const { return titreArticle; }
    float DonneDefilement() const { return defilement; }
    // Whether the service's hosts are configured (no request without them).
    bool EstServiceConfigure() const { return serviceConfigure; }
    // Whether the article's address is being looked for.
    bool RechercheAdresseEnCours() const { return rechercheEnCours; }
    // Clears the to-refresh mark; whether it was set.
    bool PrendsMarqueARafraichir();
    // The internal prefix the transformer recognises ("https://<host word>/").
    UniChaine DonnePrefixeInterne() const;
    // The folder of the local pages: beside the dictionaries display folder.
    static UniChaine DonneDossierEncyclopedie();

    // Tests shorten the time without traffic after which a request ends.
    void MetsDelaiRequetes(std::chrono::milliseconds delai) { delaiRequetes = delai; }

private:
    struct Hotes;
    // Starts the asynchronous look-up of the word's article address.
    void LanceRechercheAdresse(InterfaceRovavo_MotResultat const *mot, eLangue langue,
                               std::optional<UniChaine> titre);
    void AdresseTrouvee(unsigned serie, UniChaine const &adresse);
    // A GET whose completion runs on the GUI thread while the controller lives.
    std::shared_ptr<ReponseRequete> Get(UniChaine const &adresse, bool suivreRedirections,
                                        std::function<void(std::shared_ptr<ReponseRequete>)> fin);
    void FinRequetePage(std::shared_ptr<ReponseRequete> const &reponse, unsigned serie);
    void FinRequeteRessource(std::shared_ptr<ReponseRequete> const &reponse, unsigned serie);
    void LivreSiTermine(unsigned serie);
    void AnnuleRequetes();
    bool RessourcesCompletes() const;
    UniChaine DonneTitreAffiche() const;
    UniChaine PrefixeArticle(eLangue langue) const;
    UniChaine PrefixeImage(eLangue langue) const;
    UniChaine PrefixeRecherche(eLangue langue) const;
    UniChaine HoteEdition(eLangue langue) const;
    bool LangueActive(eLangue langue) const;

    UniChaine urlCourante;
    UniChaine titreArticle;
    UniChaine texteVedette;
    float defilement = 0;
    std::unique_ptr<TableArticleParser> transformeur;
    std::vector<std::shared_ptr<ReponseRequete>> requetes;
    std::vector<RessourceArticleParser> ressources;
    std::vector<RessourceArticleParser> ressourcesInstallees;
    Rappel rappel;
    std::shared_ptr<ReponseRequete> reponsePage;
    unsigned serieRequete = 0;
    unsigned serieRecherche = 0;
    bool ressourcesInvalides = false;
    bool rechercheEnCours = false;
    bool serviceConfigure = false;
    std::unique_ptr<HotesEncyclopedie> hotes;
    std::vector<std::shared_ptr<ReponseRequete>> requetesRecherche;
    // The completions' guard: destroyed first, so that none runs afterwards.
    std::unique_ptr<QObject> garde;
    std::chrono::milliseconds delaiRequetes{30000};
};
