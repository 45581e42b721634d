#pragma once

// The connector's network deployment ini, "ReseauVorlink.ini": what an
// administrator forces or permits for the connector agent, the e-mail check,
// the clipboard-correction shortcut, silent mode, the internal editor, the web
// edition and each word processor's add-in. Read through the ReseauIni base
// (an ini file read afresh at every call); the process holds one network ini,
// of one kind, as ReseauIni's singleton.
//
// Where the file is looked for: the path given to Instance when not empty;
// else the user's copy (the connector's user folder) when it exists; else the
// product copy (the connector installation's "Application/Config" folder).
// Without a connector installation there is no product copy: nothing is then
// read (every preference is -1) and every write answers false.

#include <cstdint>

#include <QString>
#include <QVariant>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/settings/ReseauIni.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class LIBAPPCORE_EXPORT ReseauIniVorlink : public ReseauIni {
public:
    // The connector's keys, in the group "Configuration". Each holds a state
    // (ReseauIni::eEtat as its integer code), except eChaineRaccGlobalCorrPressePapier,
    // the shortcut's text.
    enum eTypPreference : int32_t {
        eAgBarreAffichage = 0,
        eVigimelInhiberParToucheCtrl = 1,
        eVigimelInhiberParToucheShift = 2,
        eAgQuitterEnQuittantQv = 3,
        eAgCacherEnQuittantQv = 4,
        eAgLancerAvecWindows = 5,
        eVigimelPiecesJointes = 6,
        eVigimelCorrectionAuto = 7,
        ePermettreQWeb = 8,
        eUtiliserRaccGlobalCorrPressePapier = 9,
        eChaineRaccGlobalCorrPressePapier = 10,
        eModeSilencieux = 11,
        eAfficherAccompagnement = 12,
        ePermettreEditeurInterne = 13,
        eVigimelTonVexant = 14,
    };

    ReseauIniVorlink(ReseauIniVorlink const &autre) = default;
    ReseauIniVorlink &operator=(ReseauIniVorlink const &autre) = default;
    ~ReseauIniVorlink() override;

    // The connector's network ini as the process's singleton, or null. A
    // singleton of another kind is released first; so is one of this kind on
    // another file than the one asked, or read-only when write access is asked.
    // With a path naming an existing file, only a file of the connector's kind
    // ("GestionnaireReseau/typReseauIni" 2) is taken; with no file there (an
    // empty path included), one is made that looks for its file.
    static ReseauIniVorlink *Instance(bool ecriture, UniChaine const &chemin);
    // The same with an empty path, then with the product copy's path.
    static ReseauIniVorlink *Instance(bool ecriture);
    static UniChemin DonneNomFichierReseau();

    bool EstReseauIniVorlink() const override { return true; }
    using ReseauIni::DonnePreference;
    using ReseauIni::MetsPreference;
    // A state; -1 when missing or out of range, and always for the shortcut's
    // text and unknown values.
    eEtat DonnePreference(eTypPreference type) const;
    // Writes the state (-1 removes the key); false for the shortcut's text, an
    // unknown value, a state out of range, a read-only or missing file.
    bool MetsPreference(eTypPreference type, eEtat etat);
    // The shortcut's text (invalid when missing); invalid for the other values.
    QVariant DonnePreferenceVariant(eTypPreference type) const;
    // The shortcut's text only: empty removes it.
    bool MetsPreference(eTypPreference type, QString const &texte);

    // The state of the key "Texteurs/<name>". A name that is empty or holds a
    // "/" or "\" names no key: -1, false.
    eEtat DonnePreferenceIntegrationTexteur(UniChaine const &texteur) const;
    bool TexteurExiste(UniChaine const &texteur) const;
    // Writes the state's code; -1 is written, not removed.
    bool TexteurEcrire(UniChaine const &texteur, eEtat etat);

    UniChemin DonneCheminDansProduit() const override;
    UniChemin DonneCheminPourUtilisateurCourant() const override;

private:
    ReseauIniVorlink(bool ecriture, UniChaine const &chemin);
};
