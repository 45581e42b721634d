#pragma once

// The single registry of the user's settings sets. A set is one JSON file
// (PrefsJson: "prefs" holds the values, "attributs" the set's "Identifiant",
// "Nom", "Courant", "DateCourant" and "Heritage"), extension "aprf". Exactly one set is
// current: the live settings are read from it and saved into it. A correction
// project may carry its own set, "QuorvelConfig" in the project folder, with a
// hidden snapshot ".QuorvelConfig" of its last committed state.
//
// Sets are loaded at start from the account's cloud folder, then from the
// application-data folder. Identifiers are random UUIDs ("(local)" for the
// project's set) and, like names, are compared exactly.
//
// Failures answer false, the empty string or the empty path, and are logged
// under "Preferences" with the file and the reason; nothing throws, nothing is
// shown. A file that exists but does not parse is never replaced; a file over
// 16 MiB is not read. One instance, published as a global; GUI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>

#include "libcorekit/settings/PrefsJson.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class ContextePerso;
class Reglages;

class CtrlJeuxDeReglages {
public:
    using Jeu = std::shared_ptr<PrefsJson>;

    static constexpr char16_t kIdentifiantLocal[] = u"(local)";
    static constexpr char16_t kNomJeuCourantCree[] = u"ReglagesCourants";
    static constexpr char16_t kNomConfigProjet[] = u"QuorvelConfig";
    static constexpr char16_t kNomInstantaneProjet[] = u".QuorvelConfig";
    static constexpr char16_t kAttributIdentifiant[] = u"Identifiant";
    static constexpr char16_t kAttributNom[] = u"Nom";
    static constexpr char16_t kAttributCourant[] = u"Courant";
    static constexpr char16_t kAttributHeritage[] = u"Heritage";
    // When the set last became current (ISO 8601, UTC, with milliseconds). Two
    // computers whose different current sets meet keep the one made current
    // last; a set without it counts as older than any set with it.
    static constexpr char16_t kAttributDateCourant[] = u"DateCourant";

    // Builds an instance, loads every set and makes it the global one. A
    // previous instance is released without writing its sets (the new one has
    // just read the files it would overwrite).
    static CtrlJeuxDeReglages *Cree(ContextePerso *contexte);
    static CtrlJeuxDeReglages *Instance();
    // Destroys the global instance, which first writes every registered set.
    static void Detruis();

    CtrlJeuxDeReglages(CtrlJeuxDeReglages const &) = delete;
    CtrlJeuxDeReglages &operator=(CtrlJeuxDeReglages const &) = delete;
    ~CtrlJeuxDeReglages();

    // ---- Queries ----
    Jeu DonneJeu(UniChaine const &identifiant) const;
    // The active set: the project's set while it is current, else the first
    // registered set marked current, else a new current "ReglagesCourants".
    Jeu DonneJeuCourant();
    UniChaine DonneIdentifiantJeuCourant();
    UniChaine DonneNomJeuParent();
    std::vector<UniChaine> DonneIdentifiantsJeux() const;
    UniChaine DonneNomJeu(UniChaine const &identifiant) const;
    UniChaine DonneNomJeuSelonChemin(UniChemin const &chemin) const;
    UniChemin DonneCheminJeu(UniChaine const &identifiant) const;
    static UniChaine LisIdentifiantFichier(UniChemin const &chemin);
    // Where a set file is copied into another folder: folder + the identifier
    // of the registered set of that file, else the file's own "Identifiant",
    // else a new UUID, + ".aprf". Empty for an empty folder.
    UniChemin DonneCheminCopieJeu(UniChemin const &source, UniChemin const &dossier) const;
    bool EstJeuReserve(UniChaine const &identifiant) const;
    bool NomJeuExiste(UniChaine const &nom) const;
    UniChaine DonneNomNouveauJeu() const;
    bool JeuContientReglages(UniChaine const &identifiant, PrefsJson const *reglages) const;

    // Whether the name may name a set and its file: not blank, no "/" or NUL,
    // not "." or "..", not beginning with ".", at most 75 characters.
    static bool NomJeuValide(UniChaine const &nom);
    // Whether the text is a received set this program accepts: at most 16 MiB,
    // one JSON object whose "prefs" and "attributs" are objects, attribute
    // values strings or booleans.
    static bool ContenuRecuValide(QByteArray const &contenu);

    // ---- Changes ----
    UniChaine InscrisJeu(Jeu const &jeu, bool local);
    UniChaine InscrisFichierJeu(UniChemin const &chemin, bool local);
    UniChaine CreeJeu(UniChaine const &nom, UniChemin const &chemin, bool local);
    UniChaine CreeJeuDepuisCourant(UniChaine const &nom, UniChemin const &chemin, bool annonce);
    UniChaine CreeJeuAvecReglages(UniChaine const &nom, Reglages const &reglages);
    bool EcrisReglagesDansJeu(UniChaine const &identifiant, Reglages const &reglages);
    UniChaine EcrisReglagesDansJeuNomme(UniChaine const &nom, Reglages const &reglages);
    bool CopieJeu(UniChaine const &identifiant, UniChemin const &destination);
    bool DeplaceFichierJeu(UniChaine const &identifiant, UniChemin const &chemin);
    bool ExporteJeu(UniChaine const &identifiant, UniChemin const &chemin);
    bool MetsNomJeuSelonChemin(UniChemin const &chemin, UniChaine const &nom);
    bool MetsJeuParent(UniChaine const &identifiant);
    bool SauvegardeJeuCourant();
    UniChaine RechargeJeu(UniChaine const &identifiant);
    // A set received from the online account; false (nothing changed) for an
    // unknown set or content refused by ContenuRecuValide. A received set
    // marked current replaces the local current set (archived) unless the
    // local one is itself synchronised and was made current later: then the
    // received set is kept as an ordinary set, and the other computer, which
    // decides the same from the same two sets, takes the local one.
    bool AppliqueContenuRecu(UniChaine const &identifiant, QByteArray const &contenu);
    bool SupprimeJeu(UniChaine const &identifiant, bool supprimeFichier);
    bool SupprimeJeuEtDocument(UniChaine const &identifiant, bool supprimeFichier);
    void AnnonceModificationJeu(Jeu const &jeu, UniChaine const &identifiant);

    // ---- The project's set ----
    static UniChemin DonneCheminConfigProjet(UniChemin const &dossier);
    // Marks the set current now ("Courant" true and its "DateCourant").
    static void MarqueCourant(PrefsJson &jeu);
    // Whether the set has "Courant", and its value (false when absent).
    static std::pair<bool, bool> LisAttributCourant(Jeu const &jeu);
    void MetsDossierProjet(UniChemin const &dossier) { dossierProjet = dossier; }
    UniChemin const &DonneDossierProjet() const { return dossierProjet; }
    bool JeuLocalEstCourant() const;
    Jeu DonneJeuLocalCourant() const;
    void MetsJeuLocalCourant(bool courant);
    std::optional<UniChaine> DonneNomJeuLocal() const;
    bool CreeInstantaneConfigProjet(Jeu const &jeu);
    bool InstantaneContientReglages(PrefsJson const &reglages) const;
    bool InstantaneDiffere() const;
    bool TermineEditionConfigProjet(bool garder);
    void SupprimeJeuLocal(bool supprimeFichier);

    // Reads a set from its file (the size cap applied first); false when it
    // cannot be read. Shared with the store and the tests.
    static bool LisJeu(PrefsJson &jeu);
    // Writes a set; false, logged with the file and the reason, on failure.
    static bool EcrisJeu(PrefsJson &jeu);

private:
    explicit CtrlJeuxDeReglages(ContextePerso *contexte);

    void ChargeJeux();
    void ChargeDossier(UniChemin const &dossier, bool &courantTrouve);
    // Writes the set under "<identifier>.archive" beside its file, then
    // deletes its file once the archive is committed.
    bool ArchiveJeu(Jeu const &jeu);
    // Whether the local current set stays current against a received one.
    bool CourantLocalPrevaut(Jeu const &actif, UniChaine const &identifiantActif, QByteArray const &recu) const;
    UniChemin CheminInstantane() const;
    Jeu LienCourant() const { return lienCourant.lock(); }
    Jeu LienLocal() const { return lienLocal.lock(); }

    ContextePerso *contexte = nullptr;
    std::map<UniChaine, Jeu> registre;
    std::weak_ptr<PrefsJson> lienCourant;
    std::weak_ptr<PrefsJson> lienLocal;
    UniChemin dossierProjet;
};
