// The add-in menu file from any bytes: its decoding, the reading of the
// configuration with the fall-back to the defaults, the preference lists, and
// the menu walk on a host that checks every holder is released once. Each
// entry line read must also write and read back with the same fields.

#include <cstdlib>
#include <set>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fuzz/GraineFuzz.h"
#include "libappcore/connector/InfoMenuQuorvel.h"
#include "libcorekit/lexicon/Jetoniseur.h"

namespace {

// The class stands in for the menu file and for the host that shows the menu. Its text replaces
// the file content, and each element or list holder it hands out is a one-byte heap block noted in
// vivants until released. The entry point decodes the bytes, sends each line through
// LigneAllerRetour, then passes the object to itself as host and expects vivants to be empty
// afterwards. A broken check ends in __builtin_trap, which stops the process at that point.
class MenuFuzz : public InfoMenuQuorvel {
public:
    // Initialise is called from this body, once monTexte is set and the overrides are in force: a
    // virtual call made while the base is being constructed would not reach them.
    explicit MenuFuzz(UniChaine texte) : monTexte(std::move(texte)) { Initialise(); }
    UniChaine DonneContenuFichier() override { return monTexte; }
    std::set<void *> vivants;

protected:
    void *CreeElementMenu() override { return Nouveau(); }
    void *CreeListeElementsMenu() override { return Nouveau(); }
    // Both the address of the list holder and the holder itself must be non-null; the first
    // argument is not checked.
    void PretesListeElementMenu(void *, void **liste) override
    {
        if (!liste || !*liste)
            __builtin_trap();
    }
    void TueListeElementsMenu(void *p) override { Libere(p); }
    void TueElementMenu(void *p) override { Libere(p); }

private:
    void *Nouveau()
    {
        // A real allocation gives each live holder its own address, which is what lets the set
        // tell them apart.
        void *p = new char;
        vivants.insert(p);
        return p;
    }
    void Libere(void *p)
    {
        if (!p)
            return;
        // erase returns 0 for a pointer that was never handed out or was already released, so the
        // trap comes before a second delete could run.
        if (vivants.erase(p) != 1)
            __builtin_trap();
        delete static_cast<char *>(p);
    }
    UniChaine monTexte;
};

// Compares the seven fields, not the text: a line may be written back differently as long as it
// reads the same. Lines refused by the first reading are skipped.
void LigneAllerRetour(MenuFuzz const &menu, UniChaine const &ligne)
{
    bool ok = false;
    InfoElementMenuQuorvel const e = InfoMenuQuorvel::CreeInfoElementMenu(ligne, ok);
    if (!ok)
        return;
    UniChaine const ecrite = menu.DonneRepresentationInfosElementMenu(e.niveau, e.visible, e.libelle, e.description,
                                                                      e.parent, e.sousMenu, e.code);
    bool relu = false;
    InfoElementMenuQuorvel const r = InfoMenuQuorvel::CreeInfoElementMenu(ecrite, relu);
    if (!relu || r.niveau != e.niveau || r.visible != e.visible || !(r.libelle == e.libelle) ||
        !(r.description == e.description) || !(r.parent == e.parent) || r.sousMenu != e.sousMenu ||
        !(r.code == e.code))
        __builtin_trap();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The writer's own files, in a folder of the seed run.
    QTemporaryDir dossier;
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(dossier.path()).constData(), 1);
    Graines graines;
    auto prends = [&graines] {
        QFile f(InfoMenuQuorvel::DonneCheminFichierConfig());
        if (f.open(QIODevice::ReadOnly))
            graines.push_back(f.readAll().toStdString());
    };
    // One menu serves for all the seeds, so its changes add up: the third file also carries the
    // two settings made for the second.
    InfoMenuQuorvel menu;
    if (menu.MetsAjourMenuInfoQuorvel())
        prends();
    menu.MetsMenuDicosPossedeSousMenu(true);
    menu.MetsPossedeMenuQuorvel(true);
    if (menu.MetsAjourMenuInfoQuorvel())
        prends();
    menu.MetsMenuGuidesPossedeSousMenu(true);
    menu.PreteListeElementNiveau2Dico().pop_front();
    if (menu.MetsAjourMenuInfoQuorvel())
        prends();
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // No user file is read under the fuzzer.
    static bool const sansFichier = [] { return ::setenv("XDG_CONFIG_HOME", "/nonexistent-quorvel-fuzz", 1) == 0; }();
    (void)sansFichier;
    // This bound also keeps the size within int for the cast below.
    if (taille > 1 << 16)
        return 0;
    UniChaine const texte = InfoMenuQuorvel::DonneRepresentationDesOctets(reinterpret_cast<char const *>(donnees),
                                                                           static_cast<int>(taille));
    MenuFuzz menu(texte);
    for (UniChaine const &ligne : UniChaineJetonise(texte, u'\n', false, false))
        LigneAllerRetour(menu, ligne);
    int nombre = 0;
    nombre += static_cast<int>(menu.PreteListeElementNiveau1EnLecture().size());
    nombre += static_cast<int>(menu.PreteListeElementNiveau2DicoEnLecture().size());
    nombre += static_cast<int>(menu.PreteListeElementNiveau2GuideEnLecture().size());
    // Only a sum above the total is an error; an element that is in none of the three lists is
    // accepted.
    if (nombre > static_cast<int>(menu.PreteElementsMenuEnLecture().size()))
        __builtin_trap();
    // The size alone picks the position, 0 to 6, and both flags. With 9 bytes the position is 2,
    // the first flag true and the second false.
    menu.MetsPositionSousMenu(static_cast<int>(taille % 7));
    menu.AjouteElementsMenuQuorvel(&menu, (taille & 1) != 0, (taille & 2) != 0);
    if (!menu.vivants.empty())
        __builtin_trap();
    // The results are dropped: these conversions only have to return, whatever the text.
    InfoMenuQuorvel::ConvertisCmd(texte);
    InfoMenuQuorvel::ConvertisElementMenuACmd(static_cast<idElementMenuQuorvel>(InfoMenuQuorvel::ConvertisCmdIdElementMenu(texte)));
    return 0;
}
