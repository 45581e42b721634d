#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QString>

#include "libcorekit/strings/UniChaine.h"

// The process-wide override store: the parsed content of the override file
// "Config.xml" (root element Config, one element per section, one element per
// key whose text is the value; a key may occur several times). Every read answers
// whether the key was found, so each caller keeps its own default.
//
// The file is parsed once, when the store is created, into a structure that no
// read changes; reads may therefore come from any thread. The cursors of the
// multiple reads belong to the thread that opened them.
class ContournementWin {
public:
    // The parsed file: section → key → values in document order. Only the first
    // element of each section name is kept, as reads look no further.
    using Cles = std::map<QString, std::vector<QString>>;
    using Sections = std::map<QString, Cles>;

    ContournementWin(ContournementWin const &) = delete;
    ContournementWin &operator=(ContournementWin const &) = delete;

    static void CreeContournementWin(UniChaine const &chemin);
    static void DetruitContournement();
    static bool EstValide();
    // The store, an empty one (no document) being created when none exists.
    static ContournementWin *Singleton();

    bool LisBool(UniChaine const &section, UniChaine const &cle, bool &valeur);
    bool LisEntier(UniChaine const &section, UniChaine const &cle, int &valeur);
    bool LisStr(UniChaine const &section, UniChaine const &cle, UniChaine &valeur);
    // Successive calls with one section and key hand out every occurrence in
    // order, then fail; a call for another key starts a nested sequence until
    // FinisLectureXyzMultiple ends it.
    bool LisStrMultiple(UniChaine const &section, UniChaine const &cle, UniChaine &valeur);
    bool LisEnt4Multiple(UniChaine const &section, UniChaine const &cle, int &valeur);
    // Ends the calling thread's innermost multiple read.
    void FinisLectureXyzMultiple();

    bool ADocument() const { return document != nullptr; }

    static void MetsAfficheAssertion(bool afficher);
    static bool DonneAfficheAssertion();

private:
    struct LectureMultiple {
        UniChaine section;
        UniChaine cle;
        std::vector<UniChaine> valeurs;
        int nombre = 0;
        int index = 0;
    };
    using Pile = std::vector<LectureMultiple>;

    ContournementWin();
    explicit ContournementWin(UniChaine const &chemin);
    virtual ~ContournementWin();

    // The first value of a key, or null when the store has no document or no key.
    std::vector<QString> const *Valeurs(UniChaine const &section, UniChaine const &cle) const;
    Pile &PileCourante();

    std::shared_ptr<Sections const> document;
    std::mutex verrouPiles;
    std::map<std::thread::id, Pile> piles;

    static ContournementWin *singleton;
    static int nombreDeReferences;
    static bool monAfficheAssertion;
};

namespace Contournement {
void CreeContournement(UniChaine const &chemin);
void DetruitContournement();
bool EstValide();
bool LisBool(UniChaine const &section, UniChaine const &cle, bool &valeur);
bool LisEntier(UniChaine const &section, UniChaine const &cle, int &valeur);
bool LisStr(UniChaine const &section, UniChaine const &cle, UniChaine &valeur);
// Whether the store's assertion messages are shown (ContournementWin's flag).
void MetsAfficheAssertion(bool afficher);
} // namespace Contournement
