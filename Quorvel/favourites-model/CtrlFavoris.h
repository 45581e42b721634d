#pragma once

// The user's favourites for the whole process: a default list of dictionary
// favourites, a default list of guide articles, and the user's named lists of
// each kind in each language. Every change is announced by the notification
// hub, synchronously on the calling thread, and marks the favourites to be
// saved: with an event loop the file is written shortly after, several changes
// in one write (the text made on this thread, the bytes written on a worker),
// so that a large paste does not wait for the disk; without one, at once.
// Whatever reads the file after a change calls EcrisMaintenant first; the
// application's quit and the controller's destruction write what is pending.
// The controller takes no lock: GUI thread only (the cloud client reaches it
// through blocks posted to that thread).

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <QByteArray>

#include <nlohmann/json.hpp>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/cloud-sync/FichierFavoris.h"
#include "Quorvel/favourites-model/Favori.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class QTimer;

// Published by a reader of the favourites file (the cloud document) before it
// reads: the controller writes what it has not written yet.
inline constexpr char16_t kNotifEcritureFavorisDemandee[] = u"EcritureFavorisDemandeeNotification";

// Codes of the favourites error domain (kDomaineFavoris).
enum eCodeErreurFavoris : int {
    kErreurFavorisPasJson = 1,
    kErreurFavorisVersion = 2,
    kErreurFavorisListeVide = 20,
    kErreurFavorisLangueInactive = 21,
    kErreurFavorisEcriture = 40,
    kErreurFavorisLecture = 99,
};

// Whether a favourites document of that "version" can be read.
bool EstVersionFavorisSupportee(UniChaine const &version);

// One field of a CSV line, quoted when it must be.
UniChaine EchappeChampCsv(UniChaine texte);

class CtrlFavoris : public synchro::IDelegueDocumentSynchronisable {
public:
    enum eTypeListeFavoris : int32_t { eListeMots = 0, eListeArticles = 1 };

    class ListeFavoris {
    public:
        ListeFavoris(eLangue langue, UniChaine nom, eTypeListeFavoris type);

        bool Ajoute(FavoriPtr const &favori);
        bool Retire(Favori const &favori);
        bool Contient(Favori const &favori) const;
        void Fusionne(std::vector<FavoriPtr> const &autres);
        void PublieChangement() const;
        bool Renomme(UniChaine const &nouveau);
        std::vector<FavoriPtr> DonneFavoris(bool trie) const;

        nlohmann::json DonneJson() const;
        // The compact text of DonneJson(), appended without building it.
        void EcrisJson(std::string &sortie) const;
        // A new list read from a list object; empty when it cannot be read.
        static std::shared_ptr<ListeFavoris> LisJson(ContextePerso *contexte, nlohmann::json const &valeur);

        bool Accepte(Favori const &favori) const;
        bool MemeIdentite(ListeFavoris const &autre) const;
        bool operator!=(ListeFavoris const &autre) const { return !MemeIdentite(autre); }
        bool operator==(ListeFavoris const &autre) const { return MemeIdentite(autre); }

        eLangue langue = eLangue::Invalide;
        UniChaine nom;
        std::vector<FavoriPtr> favoris;
        eTypeListeFavoris type = eListeMots;
        bool publieNotifications = true;

    private:
        // Whether a word of that key is in the list, through an index of its
        // words' keys. Callers change the vector in place, so the index keeps
        // the sequence it was made from (holding the objects, so that no
        // address is reused meanwhile) and is made again when it differs.
        bool ContientMot(std::u16string const &cle) const;
        mutable std::vector<FavoriPtr> indexeSur;
        mutable std::unordered_set<std::u16string> clesMots;
        mutable bool indexFait = false;
    };
    using ListeFavorisPtr = std::shared_ptr<ListeFavoris>;

    // Without a document nothing is written. With one, the controller becomes
    // its delegate and loads its content.
    CtrlFavoris(ContextePerso *contexte, std::shared_ptr<synchro::FichierFavoris> document);
    CtrlFavoris(CtrlFavoris const &) = delete;
    CtrlFavoris &operator=(CtrlFavoris const &) = delete;
    ~CtrlFavoris() override;

    bool RemplaceDonneesLocales(nbk::TamponMemoire const &contenu, DErreur *erreur) override;
    bool FusionneDonneesLocales(nbk::TamponMemoire const &contenu, DErreur *erreur) override;
    bool RemplaceDonneesLocales(QByteArray const &contenu, DErreur *erreur);
    bool FusionneDonneesLocales(QByteArray const &contenu, DErreur *erreur);

    // ---- Queries ----
    ListeFavorisPtr DonneFavorisDictionnaires() const { return favorisDictionnaires; }
    ListeFavorisPtr DonneFavorisGuides() const { return favorisGuides; }
    std::vector<ListeFavorisPtr> DonneListes(eLangue langue, int type) const;
    std::vector<ListeFavorisPtr> DonneToutesListes(int type) const;
    ListeFavorisPtr TrouveListe(eLangue langue, UniChaine const &nom, int type) const;
    bool ContientListe(eLangue langue, UniChaine const &nom, int type) const;
    UniChaine DonneNomUnique(UniChaine const &base, int type, eLangue langue) const;
    UniChaine DonneNomNouvelleListe(int type, eLangue langue) const;
    bool EstFavori(FavoriPtr const &favori) const;
    bool EstDansPlusieursListes(FavoriPtr const &favori) const;
    std::shared_ptr<synchro::FichierFavoris> DonneDocumentSynchronisable() const { return document; }
    ContextePerso *DonneContexte() const { return contexte; }

    // ---- Changes ----
    bool AjouteFavori(FavoriPtr const &favori, ListeFavorisPtr const &liste);
    bool AjouteFavoris(std::vector<FavoriPtr> const &favoris, ListeFavorisPtr const &liste);
    bool CopieFavoris(std::vector<FavoriPtr> const &favoris, ListeFavorisPtr const &liste);
    bool TransfereFavoris(std::vector<FavoriPtr> const &favoris, ListeFavorisPtr const &source,
                          ListeFavorisPtr const &cible);
    void BasculeFavori(FavoriPtr const &favori);
    void RetireFavori(FavoriPtr const &favori);
    bool RetireFavoris(std::vector<FavoriPtr> const &favoris, ListeFavorisPtr const &liste);
    void DeplaceFavoris(ListeFavorisPtr const &liste, std::vector<FavoriPtr> choisis, std::size_t position);
    ListeFavorisPtr AjouteListe(eLangue langue, UniChaine const &nom, int type);
    bool RenommeListe(ListeFavorisPtr const &liste, UniChaine const &nom);
    bool SupprimeListe(ListeFavorisPtr const &liste);
    bool VideListe(ListeFavorisPtr const &liste);
    // False, with nothing moved nor saved, for a position outside the
    // sequence (a drop may name one).
    bool DeplaceListe(int type, std::size_t de, std::size_t vers);
    // Marks the favourites to be saved and announces the change; the write
    // comes shortly after (at once without an event loop).
    void Sauvegarde();
    // Writes now what a change left to write, after the write under way if
    // any; the file and the document's state are then those of the lists.
    void EcrisMaintenant();
    // Whether a change is not in the file yet (to be written, or being so).
    bool SauvegardeEnAttente() const;
    // How long after a change its save is written, at most.
    static constexpr int kDelaiSauvegardeMs = 200;

    // ---- The document ----
    void ChargeDonnees(QByteArray const &texte);
    // True when the last loading found a file it could not read (not JSON,
    // a refused version): it is kept aside before the first save.
    bool ChargementEchoue() const { return chargementEchoue; }
    void LisJson(nlohmann::json const &document);
    QByteArray DonneJson() const;
    nlohmann::json DonneValeurJson() const;
    std::vector<FavoriPtr> LisFavorisJson(nlohmann::json const &valeur) const;

    // ---- Export and import ----
    QByteArray DonneJsonExportation(ListeFavorisPtr const &liste, std::vector<FavoriPtr> const &favoris,
                                    eLangue langue) const;
    QByteArray ExporteListeJson(ListeFavorisPtr const &liste, eLangue langue) const;
    UniChaine DonneCsvExportation(ListeFavorisPtr const &liste, eLangue langue) const;
    QByteArray ExporteListeCsv(ListeFavorisPtr const &liste, eLangue langue) const;
    bool ImporteFavoris(QByteArray const &texte, std::optional<DErreur> &erreur);

private:
    std::vector<ListeFavorisPtr> &Listes(int type) { return type != 0 ? listesDArticles : listesDeMots; }
    std::vector<ListeFavorisPtr> const &Listes(int type) const { return type != 0 ? listesDArticles : listesDeMots; }
    // Reads a favourites document into new lists; false when its shape is not
    // that of a favourites document.
    struct Contenu {
        std::vector<FavoriPtr> dictionnaires, guides;
        std::vector<ListeFavorisPtr> mots, articles;
    };
    bool LisContenu(nlohmann::json const &document, Contenu &contenu) const;
    void PublieTout() const;
    void EcrisEnSilence();
    void GardeFichierIllisible();
    // False when no event loop will run the deferred write.
    bool PlanifieEcriture();
    // The deferred write: the text here, the bytes on a worker.
    void EcrisEnArrierePlan();
    void AttendsEcriture();

    class ReceveurDemandeEcriture;

    ContextePerso *contexte = nullptr;
    std::shared_ptr<synchro::FichierFavoris> document;
    ListeFavorisPtr favorisDictionnaires;
    ListeFavorisPtr favorisGuides;
    std::vector<ListeFavorisPtr> listesDeMots;
    std::vector<ListeFavorisPtr> listesDArticles;
    bool chargementEchoue = false;
    bool copieGardee = false;
    // The size of the last text written, reserved for the next.
    mutable std::size_t tailleEcrite = 0;
    bool ecritureDue = false;
    std::unique_ptr<QTimer> minuterie;
    std::future<void> ecritureEnCours;
    std::unique_ptr<ReceveurDemandeEcriture> receveurDemande;
};

// The process-wide controller: null before the application has made it and
// after shut-down. Installing does not take ownership; null uninstalls.
CtrlFavoris *DonneCtrlFavoris();
void InstalleCtrlFavoris(CtrlFavoris *ctrl);

// The controller over "Favoris.afav" of the folder in force (the cloud folder
// while favourites are synchronised, else the personal-files folder), the file
// moved there first when it lies in the other one. Owned by the caller.
std::unique_ptr<CtrlFavoris> CreeCtrlFavoris(ContextePerso *contexte);
// The same over a file of the caller's.
std::unique_ptr<CtrlFavoris> CreeCtrlFavorisSur(ContextePerso *contexte, QString const &chemin);
