#pragma once

// What the personal-dictionary benchmarks share: a queue whose blocks run on a
// fixed number of workers of its own (so that a run chooses how many threads
// help the one that waits), and a personal dictionary filled with the first
// words of /usr/share/dict/french as the window adds the corrector's words.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace bancs {

class FileOuvriers : public nbk::FileOperations {
public:
    explicit FileOuvriers(int ouvriers)
    {
        for (int i = 0; i < ouvriers; ++i)
            fils.emplace_back([this] {
                for (;;) {
                    Bloc bloc;
                    {
                        std::unique_lock l(verrou);
                        cond.wait(l, [this] { return fin || !blocs.empty(); });
                        if (blocs.empty())
                            return;
                        bloc = std::move(blocs.front());
                        blocs.pop_front();
                    }
                    bloc();
                }
            });
    }
    ~FileOuvriers() override
    {
        {
            std::lock_guard l(verrou);
            fin = true;
        }
        cond.notify_all();
        for (std::thread &f : fils)
            f.join();
    }
    // Without workers a block is dropped: the waiting thread does the work.
    void LanceBlocOperation(Bloc bloc) override
    {
        if (fils.empty())
            return;
        {
            std::lock_guard l(verrou);
            blocs.push_back(std::move(bloc));
        }
        cond.notify_one();
    }

private:
    std::mutex verrou;
    std::condition_variable cond;
    std::deque<Bloc> blocs;
    std::vector<std::thread> fils;
    bool fin = false;
};

// Up to n single words of wfrench stored in the dictionary, by slices of
// 5,000, each under the block guard. False when the list is missing.
inline bool RemplisDeWfrench(DocumentPersonnelMots &dico, std::size_t n)
{
    std::ifstream liste("/usr/share/dict/french");
    if (!liste)
        return false;
    std::string ligne;
    std::size_t faits = 0;
    while (faits < n) {
        nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> tranche;
        while (tranche.Taille() < 5000 && faits < n && std::getline(liste, ligne)) {
            if (ligne.empty() || ligne.find_first_of(" '-") != std::string::npos)
                continue;
            tranche.Ajoute(
                rdico::MotPourAjoutDuCorrecteur(UniChaine(ligne, UniChaine::kCodageUTF8), eLangue::Francais, nullptr));
            ++faits;
        }
        if (tranche.EstVide())
            break;
        DocumentPersonnelMots::MotsModifiables entrees = dico.NouveauxMots(std::move(tranche));
        std::vector<MotModifiable *> pointeurs;
        for (auto &e : entrees)
            pointeurs.push_back(e.get());
        std::unique_ptr<StOperationEnBlocSurMotsAbs> const bloc = dico.DonneStOperationEnBlocSurMots();
        dico.EnregistreMots(pointeurs);
    }
    return true;
}

} // namespace bancs
