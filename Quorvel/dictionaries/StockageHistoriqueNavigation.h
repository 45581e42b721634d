#pragma once

// The navigation histories of the dictionaries and of the language guides as
// they last from one run to the next: the XML texts of their recent states and
// their back-and-forward arrows, kept in "Historique.json" in the user's
// roaming folder. One store for the program, made once the engine is loaded;
// each half is replaced and the whole file written when either window saves.
//
// The file is written through a save file, so that a failed write leaves the
// previous one whole; a file that could not be read whole is kept once as
// "Historique.json.bak" before the next write replaces it. Reading never throws.
//
// GUI thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class Prefs;

class StockageHistoriqueNavigation {
public:
    struct Contenu {
        std::vector<UniChaine> historiqueDictionnaires;
        std::vector<int32_t> flechesDictionnaires;
        std::vector<UniChaine> historiqueGuides;
        std::vector<int32_t> flechesGuides;
        bool operator==(Contenu const &) const = default;
    };

    // Nesting deeper than this is refused before parsing (a deeper text would
    // overflow the parser's recursion).
    static constexpr int kProfondeurMax = 512;
    // A bigger file is no history this program wrote: it is refused unread.
    static constexpr std::int64_t kTailleMaxFichier = 64LL * 1024 * 1024;

    // Reads the file; when it is absent or empty, takes the older lists the
    // preferences kept (when there are preferences) and writes the file.
    explicit StockageHistoriqueNavigation(QString chemin = DonneCheminParDefaut(), Prefs *prefs = nullptr);
    StockageHistoriqueNavigation(StockageHistoriqueNavigation const &) = delete;
    StockageHistoriqueNavigation &operator=(StockageHistoriqueNavigation const &) = delete;
    ~StockageHistoriqueNavigation();

    // "Historique.json" in the user's roaming folder.
    static QString DonneCheminParDefaut();

    // The program's store; null before the application makes it and after it
    // destroys it. The store is not owned by the pointer.
    static StockageHistoriqueNavigation *Instance();
    static void MetsInstance(StockageHistoriqueNavigation *stockage);

    Contenu const &DonneContenu() const { return contenu; }
    QString const &DonneChemin() const { return chemin; }
    // Whether the file could not be read whole (it will be kept as .bak).
    bool EstFichierIllisible() const { return illisible; }

    // Replace one half, keep the other, and write the file.
    bool SauvegardeDictionnaires(std::vector<UniChaine> const &etats, std::vector<int32_t> const &fleches);
    bool SauvegardeGuides(std::vector<UniChaine> const &etats, std::vector<int32_t> const &fleches);
    // Writes the whole file; false (journalled, the store kept) on failure.
    bool Ecris();

    // The file's text for a content, and the content of a text: false for a
    // text that cannot be read whole, what was read before the fault kept.
    static std::string Serialise(Contenu const &contenu);
    static bool Deserialise(std::string_view texte, Contenu &contenu);

private:
    void Lis(Prefs *prefs);
    void JournaliseEchec(char const *texte) const;

    QString chemin;
    Contenu contenu;
    bool illisible = false;
};

// Gives the stored dictionaries history to the dictionaries' shared history
// (texts that give no state skipped), then its arrows. Nothing without a store.
void RestaureHistoriqueDictionnaires(ContextePerso const &perso);
