#pragma once

// The memory of the answers the user asked not to be asked again: one store per
// kind, each over a QSettings location the application chooses at start-up (the
// programs give both kinds the same INI file, so both see the same answers).
// Inside the location the group "messageMemoire" holds one integer entry per
// message key (a DDialogue::eBoutons value). Keys are stored with "%", "/" and
// "\" percent-encoded, so that a key never opens a sub-group.
//
// Nothing here reports an error: a missing, damaged or unreadable entry (or one
// that is not an integer) reads as not answered, and a write the file refuses is
// lost. GUI thread only: the class-wide maps have no lock.

#include <map>
#include <utility>

#include <QSettings>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/composites/DDialogue.h"

class LIBGUIKIT_EXPORT StockageReponse {
public:
    // Records the location of a kind, replacing an earlier record; stores already
    // made keep their settings.
    static void Initialise(DDialogue::eTypStockeur type, UniChaine const &emplacement, QSettings::Format format);
    // The kind's shared store, made on first use (an unrecorded kind uses the
    // per-user registry hive), its current key set to cle. Never null. Every call
    // changes the shared store's key: keep a copy to hold one.
    static StockageReponse *Instance(DDialogue::eTypStockeur type, UniChaine const &cle);
    // Forgets every answer of the kind's location.
    static void ReinitialiseToutLeStockeur(DDialogue::eTypStockeur type);
    // Deletes the shared stores (at shut-down).
    static void LibereSingletons();

    StockageReponse(StockageReponse const &autre);
    StockageReponse &operator=(StockageReponse const &autre);
    virtual ~StockageReponse();

    // The remembered answer of the current key; kBoutonAucun when none.
    DDialogue::eBoutons DonneReponseEnregistree() const;
    // Remembers the answer under the current key (nothing for an empty key).
    void ActualiseReponse(int reponse);
    bool UtilisateurADejaRepondu() const;
    bool JAfficheCaseACocher() const { return afficheCase; }
    DDialogue::eTypStockeur DonneType() const { return type; }
    UniChaine const &DonneCle() const { return cle; }
    // Forgets the current key's answer; an empty key forgets nothing.
    void ReinitialiseSelonGuid();
    // "TypeDeStockeur: <kind>\t" when the key has an answer, then "GUID: <key>\t".
    UniChaine DonneMessagePourJournalisation() const;

private:
    StockageReponse(DDialogue::eTypStockeur type, QSettings const *modele);

    void UtiliseGuid(UniChaine const &nouvelleCle) { cle = nouvelleCle; }
    // Forgets one key's answer; an empty key forgets nothing (ReinitialiseToutLeStockeur
    // is the one way to forget all).
    void Reinitialise(UniChaine const &cleAOublier);
    void OublieTout();

    bool afficheCase = false;
    UniChaine cle;
    DDialogue::eTypStockeur type = DDialogue::StockeurParDefaut;
    QSettings *reglages = nullptr;

    static std::map<DDialogue::eTypStockeur, std::pair<UniChaine, QSettings::Format>> assocTypQSettings;
    static std::map<DDialogue::eTypStockeur, StockageReponse *> laListeStockeurDefaut;
};
