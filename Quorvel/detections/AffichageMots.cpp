// The words of an analysed sentence for the words prism and the etymology
// prism: one detection per word that the prism lists (per origin for the
// etymology), and the sentence's share of the words and origins counts.

#include <set>
#include <vector>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/StatsPrismes.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/models/MotPourPrismeMots.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// Words whose kind admits etymology records.
bool KindAEtymologie(InfoMot const &mot) { return mot.DonneTypeLexical() >= 1 && mot.DonneTypeLexical() <= 5; }

// Low byte first: octets 0x34 then 0x12 give 0x1234. Both k and k + 1 must lie inside the record's
// octets.
uint16_t Lis16(InfoMot::Etymologie const &e, std::size_t k)
{
    return static_cast<uint16_t>(e.octets[k] | (e.octets[k + 1] << 8));
}

} // namespace

// The rows and the statistics both split a record here, so the family that is filtered and the
// family that is counted come from the same byte.
Affichage::OrigineEtymologie Affichage::LisOrigine(InfoMot::Etymologie const &e)
{
    // Bytes 6-7: the language of origin; the low byte of bytes 4-5 its family
    // (the grouping the etymology prism filters and counts by).
    return {static_cast<uint8_t>(e.octets[4]), Lis16(e, 6)};
}

// Needs a controller because its category filter decides which words get a row; without one, or
// without an analysis, the list is left as it was.
void Affichage::CreeDetectionsPrismeMots(ListeDetections &liste)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    if (ctrl == nullptr || resAnalyse == nullptr || !AAnalyse())
        return;
    Filtre const *filtre = Prisme::FiltreMots();
    PourChaqueMot([this, ctrl, filtre, &liste](InfoMot const &mot, bool sansCorrection, int premier, int dernier, int) {
        if (!mot.EstMotPourPrismeMots(sansCorrection))
            return;
        sMotPourPrismeMots const cle(sansCorrection, &mot);
        if (cle.EstNul() || !ctrl->PasseFiltreCategorie(static_cast<int>(cle.CategGrossiere())))
            return;
        // The walk goes forward and each row is put in front, so the sentence's last listed word
        // ends up at the head of the list.
        liste.push_front(new DetectionPrismeMots(this, premier, dernier, filtre, nullptr, cle));
    });
}

void Affichage::CreeDetectionsEtymologie(ListeDetections &liste)
{
    CtrlCorrecteur *ctrl = ctrlCorrecteur;
    if (ctrl == nullptr || resAnalyse == nullptr || !AAnalyse())
        return;
    Filtre const *filtre = Prisme::FiltreEtymologie();
    eLangue const langue = ctrl->langueEtymologie;
    PourChaqueMot([this, ctrl, filtre, langue, &liste](InfoMot const &mot, bool sansCorrection, int premier,
                                                       int dernier, int) {
        if (!KindAEtymologie(mot) || mot.DonneLangue() != langue)
            return;
        std::vector<InfoMot::Etymologie> entrees;
        mot.DonneEtymologies(entrees, sansCorrection);
        // Starts empty for each word, so an origin is dropped only when it repeats within one
        // word: codes 5, 5 and 9 make two rows. The family test comes first, so a record it
        // refuses does not mark its code as seen.
        std::set<uint16_t> vus;
        for (InfoMot::Etymologie const &e : entrees) {
            OrigineEtymologie const origine = LisOrigine(e);
            if (!ctrl->PasseFiltreFamilleOrigine(origine.famille) || !vus.insert(origine.code).second)
                continue;
            liste.push_front(new DetectionEtymo(this, premier, dernier, filtre, nullptr, origine.code));
        }
    });
}

// Counts through PourChaqueMotTenu, which asks only for a held analysis, and applies no category
// filter: the totals do not depend on what the prism currently shows.
void Affichage::IncrementeStatsPrismeMots(sStats &stats) const
{
    PourChaqueMotTenu([&stats](InfoMot const &mot, bool sansCorrection, int, int, int) {
        if (!mot.EstMotPourPrismeMots(sansCorrection))
            return;
        sMotPourPrismeMots cle(sansCorrection, &mot);
        if (!cle.EstNul())
            ++stats.motsPrismeMots[cle];
    });
}

// Counts French and English words alike, whatever etymology language the controller has chosen;
// other languages are left out.
void Affichage::IncrementeStatsEtymologie(sStats &stats) const
{
    PourChaqueMotTenu([&stats](InfoMot const &mot, bool sansCorrection, int, int, int) {
        eLangue const langue = mot.DonneLangue();
        if (!KindAEtymologie(mot) || (langue != eLangue::Francais && langue != eLangue::Anglais))
            return;
        std::vector<InfoMot::Etymologie> entrees;
        mot.DonneEtymologies(entrees, sansCorrection);
        // The count is per family, not per origin: a word whose records have families 3, 3 and 7
        // adds one to 3 and one to 7, though it may have three rows.
        std::set<uint8_t> cles;
        for (InfoMot::Etymologie const &e : entrees)
            cles.insert(LisOrigine(e).famille);
        auto &table = stats.originesEtymologie[langue == eLangue::Francais ? 0 : 1];
        for (uint8_t cle : cles)
            ++table[cle];
    });
}
