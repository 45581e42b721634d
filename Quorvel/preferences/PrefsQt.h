#pragma once

// The application preferences object: the per-user registry store of the
// program's preferences (window positions and the other values kept outside
// the settings sets) and the table of display fonts, one font per display slot
// (each window or widget asks for the slot of its kind of text). Slot 2 is the
// default slot; the modules window reads slot 22. One instance per process,
// created on first use. GUI thread only: nothing is locked.

#include <memory>

#include <QFont>
#include <QMap>

#include "libcorekit/settings/PrefsGeneralesQt.h"

class PrefsQt {
public:
    static constexpr int kPoliceParDefaut = 2;
    static constexpr int kPoliceFenetreModules = 22;

    using TablePolices = QMap<int, QFont>;

    // Opens the per-user store of the product key (cached values under
    // "Adaptateurs2", read at once) and allocates an empty font table.
    PrefsQt();
    PrefsQt(PrefsQt const &) = delete;
    PrefsQt &operator=(PrefsQt const &) = delete;
    virtual ~PrefsQt();

    static PrefsQt *Instance();
    // Deletes the instance (shut-down); a later Instance opens the store again.
    static void LibereInstance();

    // The font of the slot when the table holds it, else the default slot's: a
    // default font is put under slot 2 when that is missing too. The reference
    // is the table's own entry, so a change to it changes the table; a table
    // shared with a copy is detached first.
    QFont &DonnePolice(int slot);
    // The table (null when not allocated); the preferences fill it from the
    // display settings.
    TablePolices *DonneTablePolices() { return polices.get(); }
    void MetsPolice(int slot, QFont const &police);

    // The registry store of the preferences.
    PrefsGeneralesQt &DonnePrefsRegistre() { return prefsRegistre; }

    // Writes the preferences: the store's cached values to the registry. Not
    // forced, nothing is written when nothing was changed through this object
    // since the last write.
    virtual void Ecris(bool force);
    // Records that a value changed (MetsValeur does it for the store's values).
    void MarqueModifiay() { modifiay = true; }
    bool EstModifiay() const { return modifiay; }
    // Caches a value of the store and marks the preferences changed.
    void MetsValeur(UniChaine const &cle, QVariant const &valeur);
    // A value of the store, the default when absent.
    QVariant DonneValeur(UniChaine const &cle, QVariant const &defaut = QVariant());

private:
    PrefsGeneralesQt prefsRegistre;
    std::unique_ptr<TablePolices> polices;
    bool modifiay = false;

    static PrefsQt *instance;
};
