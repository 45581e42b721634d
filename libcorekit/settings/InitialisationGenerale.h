#pragma once

#include <functional>
#include <map>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class PrefsGeneralesQt;

// The start-up hook of every program: libraries register work that needs the Qt
// application object, and the program, once it has made that object, calls
// InitApresQApp.
namespace InitialisationGenerale {

// Called first thing at start-up; nothing needs doing this early here.
void InitLePlusTotPossible(DLocale locale, bool valeur);
// Appends a copy of the call to the list run by the next InitApresQApp.
void AjouterAuxAppelsApresQApp(std::function<void()> appel);
// Makes a QCoreApplication when none exists (its arguments live as long as the
// process), installs Qt's own French catalogues (the resources under
// ":/traductionQt/", in sorted order) when the application's language is French,
// then runs every registered call once, in registration order, and empties the
// list. Calls registered while they run wait for the next InitApresQApp.
void InitApresQApp();

} // namespace InitialisationGenerale

// Copies one preference from an old key to a new key, translating its integer
// value through a table when the table holds it.
class MigrationPreferenceUneCle {
public:
    // The table may be null (no translation).
    MigrationPreferenceUneCle(UniChaine const &ancienneCle, UniChaine const &nouvelleCle,
                              std::map<int, int> const *table);
    MigrationPreferenceUneCle(MigrationPreferenceUneCle const &) = default;
    MigrationPreferenceUneCle &operator=(MigrationPreferenceUneCle const &) = default;
    ~MigrationPreferenceUneCle() = default;

    // False (nothing written) when the old key does not exist in the source;
    // otherwise the answer of writing the value, translated when its integer is
    // a key of the table, else copied as read (whatever its type).
    bool Execute(PrefsGeneralesQt *source, PrefsGeneralesQt *destination) const;

private:
    UniChaine ancienneCle;
    UniChaine nouvelleCle;
    std::map<int, int> table;
};
