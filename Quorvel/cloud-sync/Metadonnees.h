#pragma once

// The synchronisation metadata of every document the program keeps in the
// cloud: its cloud identity, name, kind, version and the flags that decide the
// next push and pull, held by one process-wide manager that keeps them in the
// file ".metadonnees_synchro" of the cloud folder and rewrites it whenever a
// record changes.
//
// The file is a JSON array of objects (4-space indented, a final line end).
// It is written through QSaveFile, so a crash leaves the old file or the new
// one, never half of one; saving merges into what the file held (its other
// members stay). A file that could not be read or parsed is never written
// over: it is kept as ".metadonnees_synchro.bak" first. A failed write is
// journalled under "Synchro" and leaves the old file.
//
// The manager and its records belong to the main thread; only the creation
// of the single manager is guarded.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QObject>

#include <nlohmann/json.hpp>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace synchro {

class Metadonnees;

class IMetadonneesObserver {
public:
    virtual ~IMetadonneesObserver();
    virtual void MetadonneesOntChange() = 0;
    // Every change of a value, suspended or not (the manager keeps its index
    // of names and identifiers by it); nothing by default.
    virtual void ValeursChangees(Metadonnees const &metadonnees);
};

class Metadonnees {
public:
    Metadonnees() = default;
    // A copy has no observer and its notifications are not suspended.
    Metadonnees(Metadonnees const &autre);
    // Takes the values; this record keeps its own observer and suspension and
    // tells nobody.
    Metadonnees &operator=(Metadonnees const &autre);
    ~Metadonnees() = default;

    // Each setter tells the observer when the stored value changed (and
    // notifications are not suspended). Rules: an empty or equal guid or name
    // is ignored; a version only rises, and only above 0; a type 0 is ignored;
    // the user name may be emptied.
    void MetsGuid(UniChaine const &valeur);
    void MetsNom(UniChaine const &valeur);
    void MetsVersion(int32_t valeur);
    void MetsType(int32_t valeur);
    void MetsEstModifiay(bool valeur);
    void MetsEstSupprimay(bool valeur);
    void MetsEstPartageay(bool valeur);
    void MetsEstProprietaire(bool valeur);
    void MetsEstImposay(bool valeur);
    void MetsEstAbonnementPublic(bool valeur);
    void MetsNomUtilisateur(UniChaine const &valeur);

    UniChaine const &DonneGuid() const { return guid; }
    UniChaine const &DonneNom() const { return nom; }
    int32_t DonneVersion() const { return version; }
    int32_t DonneType() const { return type; }
    bool EstModifiay() const { return estModifiay; }
    bool EstSupprimay() const { return estSupprimay; }
    bool EstPartageay() const { return estPartageay; }
    bool EstProprietaire() const { return estProprietaire; }
    bool EstImposay() const { return estImposay; }
    bool EstAbonnementPublic() const { return estAbonnementPublic; }
    UniChaine const &DonneNomUtilisateur() const { return nomUtilisateur; }

    void SuspendsNotifications() { suspendu = true; }
    // Tells the observer once, whether or not anything changed meanwhile.
    void ReprendsNotifications();
    bool NotificationsSuspendues() const { return suspendu; }

    // A new local document again: no guid, version 0, not deleted, no user
    // name, modified as given. Tells nobody.
    void Reinitialise(bool estModifie);

    // "guid: ...; nom: ...; version: ...; ..." for the traces.
    UniChaine DonneTexte() const;

    // Not owned; null detaches the record.
    void MetsObservateur(IMetadonneesObserver *observateur) { observateurCourant = observateur; }
    IMetadonneesObserver *DonneObservateur() const { return observateurCourant; }

    // Every value but the observer and the suspension.
    friend bool operator==(Metadonnees const &a, Metadonnees const &b);

private:
    void Notifie();

    IMetadonneesObserver *observateurCourant = nullptr;
    UniChaine guid;
    UniChaine nom;
    int32_t version = 0;
    bool estModifiay = false;
    bool estSupprimay = false;
    int32_t type = 0;
    bool suspendu = false;
    bool estPartageay = false;
    bool estProprietaire = false;
    bool estImposay = false;
    bool estAbonnementPublic = false;
    UniChaine nomUtilisateur;
};

class GestionnaireMetadonnees : public IMetadonneesObserver {
public:
    // The single manager, created at the first call.
    static GestionnaireMetadonnees &Instance();
    // Saves, detaches every record and forgets the manager (at shut-down).
    static void LibereInstance();

    GestionnaireMetadonnees(GestionnaireMetadonnees const &) = delete;
    GestionnaireMetadonnees &operator=(GestionnaireMetadonnees const &) = delete;

    bool EstCharge() const { return charge; }
    // True when loaded already, else the result of Charge.
    bool ChargeSiNecessaire();
    // Reads the file: true when it is missing, empty or sound. On failure the
    // records read before the fault stay, the manager is not loaded, and the
    // file will be kept aside before the next save.
    bool Charge();

    std::shared_ptr<Metadonnees> TrouveParGuid(UniChaine const &guid) const;
    std::shared_ptr<Metadonnees> TrouveParNomEtType(UniChaine const &nom, int32_t type) const;
    // Appends the record and observes it, unless one with its non-empty guid,
    // or its name and type, is held already. Does not rewrite the file.
    void AjouteMetadonnees(std::shared_ptr<Metadonnees> const &metadonnees);
    // Removes that record when it is held, else the first record with the
    // same non-empty guid, or the same name and type; then rewrites the file.
    void RetireMetadonnees(std::shared_ptr<Metadonnees> const &metadonnees);
    std::vector<std::shared_ptr<Metadonnees>> const &DonneListe() const { return liste; }

    // Rewrites the file now; false when it could not be written (journalled).
    bool Sauvegarde();
    // On the main thread the changes of one block of work are written once,
    // when control returns to the event loop; elsewhere at once.
    void MetadonneesOntChange() override;
    void ValeursChangees(Metadonnees const &metadonnees) override;
    bool SauvegardePrevue() const { return sauvegardePrevue; }
    // While a push of the record is under way the file says "modified",
    // whatever the record says in memory, so that a crash before the
    // service's answer sends the change again.
    void MarqueEnvoiEnCours(Metadonnees const &metadonnees, bool enCours);

    UniChemin DonneFichier() const;

    // A record from an element of the file (defaults for missing members and
    // for members of another kind); sain, when given, tells whether every
    // member had its kind.
    static Metadonnees MetadonneesDepuisJson(nlohmann::json const &objet, bool *sain = nullptr);
    // A new element of the file.
    static nlohmann::json MetadonneesVersJson(Metadonnees const &metadonnees);

    // Files larger than this are not read (they are kept aside as damaged).
    static constexpr int64_t kTailleMaxFichier = 64ll * 1024 * 1024;

private:
    GestionnaireMetadonnees();
    ~GestionnaireMetadonnees() override;

    struct HacheNomType {
        size_t operator()(std::pair<std::u16string, int32_t> const &c) const
        {
            return std::hash<std::u16string>()(c.first) ^ (std::hash<int32_t>()(c.second) * 0x9e3779b97f4a7c15ull);
        }
    };
    struct Cles {
        std::u16string guid;
        std::pair<std::u16string, int32_t> nomType;
    };
    static Cles ClesDe(Metadonnees const &m);
    void Indexe(Metadonnees const &m);
    void Desindexe(Metadonnees const &m);
    // Re-counts the records changed since the last look-up.
    void RafraichisIndex();

    // How many held records have each non-empty guid, and each name and type,
    // under the keys they were counted with.
    std::unordered_map<std::u16string, int> comptesGuid;
    std::unordered_map<std::pair<std::u16string, int32_t>, int, HacheNomType> comptesNomType;
    std::unordered_map<Metadonnees const *, Cles> clesIndexees;
    std::unordered_set<Metadonnees const *> perimes;
    std::unordered_set<Metadonnees const *> envoisEnCours;

    std::vector<std::shared_ptr<Metadonnees>> liste;
    bool charge = false;
    // The last Charge refused the file: the next save keeps it aside first.
    bool fichierRefuse = false;
    bool sauvegardePrevue = false;
    // The context of the posted save: destroyed with the manager, it drops
    // a save still queued.
    std::unique_ptr<QObject> contexte;
};

} // namespace synchro
