#pragma once

// The modules list: one record per language module of the engine (French and
// English), with its name, description, image, declared version and state,
// and the summary text of the modules that the about window shows.

#include <memory>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/composites/ImageCommune.h"

class PrefsLingPub;

class InfoModule {
public:
    // Copies the texts and the image, then reads the module's state from the
    // modules-state source: installed; the version when installed (else
    // 0.0.0); damaged when the application's load-error table lists the
    // module's language under 400; compatible and older against the engine.
    InfoModule(int index, UniChaine const &nom, UniChaine const &description, ImageCommune const &image);

    // "major.minor.build".
    UniChaine DonneVersion() const;
    // The translated "{1} {2} ({3})": name, version, state word ("non installé",
    // "incompatible", "endommagé" or "installé", in that order of precedence).
    UniChaine DonneTexteEtat() const;

    // 0 French, 1 English; the engine's language is index + 1.
    int index = 0;
    UniChaine nom;
    UniChaine description;
    int versionMajeure = 0;
    int versionMineure = 0;
    int versionBuild = 0;
    ImageCommune image;
    bool installe = false;
    // Same major and minor as the engine.
    bool compatible = false;
    // Installed and lower than the engine (major, then minor, then build).
    bool ancien = false;
    bool endommage = false;
};

using ListeModules = std::vector<std::unique_ptr<InfoModule>>;

// The French and the English records, French first when French is active and
// English is not, or when the preferences are multilingual and the
// application's interface is French; English first otherwise.
ListeModules CreeListeModules(PrefsLingPub const &prefs);
// The order rule alone: whether the French record comes first.
bool FrancaisEnPremierDansListeModules(bool francaisActif, bool anglaisActif, bool multilingue,
                                       eLangue langueInterface);

// The summary: "Quorvel français-anglais v1.1.1\n", then for each record a line
// "• " and its state text, inside "<r>…</r>" for an installed module that is
// incompatible or damaged, inside "<gris>…</gris>" for one not installed; the
// lines joined with "\n" (so an empty line follows the first).
UniChaine DonneResumeModules(ListeModules const &liste);
