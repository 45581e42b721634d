// The stored form of the per-document correction state, which the main program
// keeps with each document. Fixed-width little-endian numbers through the
// library's serialisers, texts through the UniChaine serialiser or
// nbk::ChaineN::Ecris, and one zlib-compressed pool of sentence texts.
//
// The bytes come from files the user may have copied, cut or damaged: every
// count is weighed against the bytes left before anything is allocated for it,
// the pooled texts must account for the pool exactly and name the records that
// wait for them, and a state is read into a state of its own that replaces the
// live one only once it is whole.

#include "libparlance/corrector/EtatDocumentCorrection.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/engine/LectureDonnees_p.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using Intervalle = LanguesForceesPhrase::interval_type;


uint64_t LisElias(nbk::FluxEntree &flux)
{
    uint64_t valeur = 0;
    nbk::SerialiseurVarElias::Lis(flux, &valeur);
    return valeur;
}

[[noreturn]] void Illisible(char const *raison)
{
    throw EtatDocumentIllisible(UniChaine(raison, UniChaine::kCodageUTF8));
}

// A count read from the stream, each of whose items takes at least tailleMin
// bytes: more items than the bytes left can hold means the count is damaged,
// and nothing is allocated for it.
uint64_t VerifieCompte(nbk::FluxEntree &flux, uint64_t n, uint64_t tailleMin, char const *quoi)
{
    if (n > flux.DonneNbOctetsRestants() / tailleMin)
        Illisible(quoi);
    return n;
}

// The languages are 0 to 3; a larger value comes from damaged bytes and would
// index the per-language tables of the analysis out of bounds.
eLangue LangueLue(uint32_t langue)
{
    if (langue > 3)
        Illisible("unknown language");
    return static_cast<eLangue>(langue);
}

// A stored half-open range of positions; empty or beyond what a position can
// be, it is dropped.
std::optional<Intervalle> IntervalleLu(uint32_t debut, uint32_t fin)
{
    if (debut >= fin || fin > uint32_t(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return Intervalle(static_cast<int32_t>(debut), static_cast<int32_t>(fin));
}

// Runs a reading and turns every failure of the layers below (short or
// damaged stream, zlib, unterminated text) into the one exception of a
// stored state that cannot be taken.
template <typename F>
auto LectureProtegee(F &&lecture)
{
    try {
        return lecture();
    } catch (EtatDocumentIllisible const &) {
        throw;
    } catch (nbk::exceptions::Exception const &e) {
        throw EtatDocumentIllisible(e.MessageComplet());
    } catch (int) {
        // The compression layer reports a damaged block with a bare integer.
        Illisible("damaged compressed text");
    }
}

} // namespace

EtatDocumentIllisible::EtatDocumentIllisible(UniChaine const &explication)
    : nbk::exceptions::ErreurDeserialisation(explication)
{
}

// ---- One ignored detection ----

uint64_t DetectionIgnoree::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const position = nbk::Serialiseur<int>::Ecris(flux, debut);
    nbk::Serialiseur<int>::Ecris(flux, fin);
    // A prism no loaded table knows is written without identifier and comes
    // back as no prism.
    Filtre const *const filtre = FiltrePourId(prisme);
    nbk::Serialiseur<UniChaine>::Ecris(flux, filtre != nullptr ? UniChaine(filtre->DonneIdUnique()) : UniChaine());
    return position;
}

void DetectionIgnoree::Lis(nbk::FluxEntree &flux)
{
    int32_t const d = lecturedonnees::Lis<int>(flux);
    int32_t const f = lecturedonnees::Lis<int>(flux);
    UniChaine const id = lecturedonnees::Lis<UniChaine>(flux);
    debut = d;
    fin = f;
    prisme = IdPrisme(Prisme::FiltreAvecIdUnique(id));
}

// ---- Writing ----

uint64_t EtatDocumentCorrection::EcrisEtatDocument(nbk::FluxSortie &flux) const
{
    nbk::Serialiseur<int>::Ecris(flux, kVersionExterne);
    bool const plein = EstASauver();
    uint64_t const position = nbk::Serialiseur<unsigned char>::Ecris(flux, plein ? 1 : 0);
    return plein ? Ecris(flux) : position;
}

uint64_t EtatDocumentCorrection::Ecris(nbk::FluxSortie &flux) const
{
    constexpr std::size_t kMax16 = std::numeric_limits<uint16_t>::max();
    uint64_t const position = nbk::Serialiseur<int>::Ecris(flux, kVersionInterne);
    nbk::Serialiseur<unsigned int>::Ecris(flux, static_cast<uint32_t>(langueTexte));
    nbk::Serialiseur<int>::Ecris(flux, nbDetectionsIgnorees);
    nbk::Serialiseur<int>::Ecris(flux, nbPhrasesAvecLanguesForcees);

    nbk::Serialiseur<uint64_t>::Ecris(flux, maillons.size());
    nbk::ChaineN reserve;
    std::vector<uint64_t> longueurs;
    for (auto const &[cle, maillon] : maillons) {
        if (!maillon.etat && maillon.nbReferences == 0) {
            nbk::Serialiseur<uint64_t>::Ecris(flux, 0);
            continue;
        }
        nbk::Serialiseur<uint64_t>::Ecris(flux, cle);
        nbk::Serialiseur<uint64_t>::Ecris(flux, maillon.clePrec);
        nbk::Serialiseur<uint64_t>::Ecris(flux, maillon.cleSuiv);
        nbk::Serialiseur<unsigned short>::Ecris(flux, maillon.nbReferences);
        EtatPhrase const *etat = maillon.etat.get();
        // The counts have 16 bits: what lies beyond is not written rather than
        // written under a count that would misalign everything after it.
        std::size_t const nbDetections = etat ? std::min(etat->detectionsIgnorees.size(), kMax16) : 0;
        nbk::Serialiseur<unsigned short>::Ecris(flux, static_cast<uint16_t>(nbDetections));
        for (std::size_t i = 0; i < nbDetections; ++i)
            etat->detectionsIgnorees[i].Ecris(flux);
        std::size_t const nbSegments = etat ? std::min<std::size_t>(etat->languesForcees.iterative_size(), kMax16) : 0;
        nbk::Serialiseur<unsigned short>::Ecris(flux, static_cast<uint16_t>(nbSegments));
        if (nbSegments > 0) {
            auto it = etat->languesForcees.begin();
            for (std::size_t i = 0; i < nbSegments; ++i, ++it) {
                nbk::Serialiseur<unsigned int>::Ecris(flux, static_cast<uint32_t>(it->first.lower()));
                nbk::Serialiseur<unsigned int>::Ecris(flux, static_cast<uint32_t>(it->first.upper()));
                nbk::Serialiseur<unsigned int>::Ecris(flux, it->second);
            }
        }
        if (nbDetections > 0 || nbSegments > 0) {
            reserve += etat->texte;
            longueurs.push_back(etat->texte.Longueur());
        }
    }
    nbk::TamponMemoire::CompresseChaineN(flux, reserve);
    nbk::Serialiseur<uint64_t>::Ecris(flux, longueurs.size());
    for (uint64_t lg : longueurs)
        nbk::Serialiseur<uint64_t>::Ecris(flux, lg);

    if (languesParZone) {
        nbk::Serialiseur<uint64_t>::Ecris(flux, languesZones.size());
        for (auto const &[zone, langue] : languesZones) {
            nbk::Serialiseur<int>::Ecris(flux, zone);
            nbk::Serialiseur<unsigned int>::Ecris(flux, static_cast<uint32_t>(langue));
            auto const chemin = cheminsZones.find(zone);
            (chemin == cheminsZones.end() ? nbk::ChaineN() : chemin->second).Ecris(flux);
        }
    }
    return position;
}

// ---- Reading ----

struct EtatDocumentCorrection::Lecteur {
    EtatDocumentCorrection &etat;
    nbk::FluxEntree &flux;

    void Version7();
    void Ancienne(int32_t version);
    // Recounts what the records hold: the stored counts may disagree with the
    // records (a damaged file, or a record lost by an older release), and the
    // counts must match the records for later removals to stay right.
    void Recompte();
};

void EtatDocumentCorrection::Lecteur::Version7()
{
    etat.langueTexte = LangueLue(lecturedonnees::Lis<unsigned int>(flux));
    lecturedonnees::Lis<int>(flux); // count of ignored detections: recounted
    lecturedonnees::Lis<int>(flux); // count of sentences with forced languages: recounted

    // The smallest item is a bare key 0.
    uint64_t const nbMaillons = VerifieCompte(flux, lecturedonnees::Lis<uint64_t>(flux), 8, "count of sentence entries");
    for (uint64_t i = 0; i < nbMaillons; ++i) {
        uint64_t const cle = lecturedonnees::Lis<uint64_t>(flux);
        if (cle == 0)
            continue;
        MaillonPhrase maillon;
        maillon.clePrec = lecturedonnees::Lis<uint64_t>(flux);
        maillon.cleSuiv = lecturedonnees::Lis<uint64_t>(flux);
        maillon.nbReferences = lecturedonnees::Lis<unsigned short>(flux);
        auto record = std::make_unique<EtatPhrase>();
        // A detection takes at least its two numbers and an empty identifier.
        uint64_t const nbDetections = VerifieCompte(flux, lecturedonnees::Lis<unsigned short>(flux), 9, "count of ignored detections");
        record->detectionsIgnorees.resize(nbDetections);
        for (DetectionIgnoree &d : record->detectionsIgnorees)
            d.Lis(flux);
        uint64_t const nbSegments = VerifieCompte(flux, lecturedonnees::Lis<unsigned short>(flux), 12, "count of language segments");
        for (uint64_t s = 0; s < nbSegments; ++s) {
            uint32_t const debut = lecturedonnees::Lis<unsigned int>(flux);
            uint32_t const fin = lecturedonnees::Lis<unsigned int>(flux);
            uint32_t const bits = lecturedonnees::Lis<unsigned int>(flux);
            if (std::optional<Intervalle> const iv = IntervalleLu(debut, fin))
                record->languesForcees += std::make_pair(*iv, bits);
        }
        if (nbDetections > 0 || nbSegments > 0)
            maillon.etat = std::move(record);
        // The first entry of a key stands.
        etat.maillons.try_emplace(cle, std::move(maillon));
    }

    nbk::ChaineN const reserve = nbk::TamponMemoire::DecompresseChaineN(flux);
    uint64_t const nbTextes = VerifieCompte(flux, lecturedonnees::Lis<uint64_t>(flux), 8, "count of sentence texts");
    std::size_t debut = 0;
    for (uint64_t i = 0; i < nbTextes; ++i) {
        uint64_t const lg = lecturedonnees::Lis<uint64_t>(flux);
        if (lg > reserve.Longueur() - debut)
            Illisible("sentence texts longer than their pool");
        nbk::ChaineN texte = reserve.SousChaine(debut, static_cast<std::size_t>(lg));
        debut += static_cast<std::size_t>(lg);
        MaillonPhrase *m = etat.Trouve(Cle(texte));
        if (m == nullptr || !m->etat)
            Illisible("a sentence text names no record");
        m->etat->texte = std::move(texte);
    }
    if (debut != reserve.Longueur())
        Illisible("sentence texts shorter than their pool");
    // Every record is filed under the hash of its text: one that received no
    // text could never be found again.
    for (auto const &[cle, maillon] : etat.maillons)
        if (maillon.etat && Cle(maillon.etat->texte) != cle)
            Illisible("a record without its sentence text");

    if (etat.languesParZone) {
        // A zone takes at least its two numbers and an empty path's terminator.
        uint64_t const nbZones = VerifieCompte(flux, lecturedonnees::Lis<uint64_t>(flux), 9, "count of zone languages");
        for (uint64_t i = 0; i < nbZones; ++i) {
            int32_t const zone = lecturedonnees::Lis<int>(flux);
            eLangue const langue = LangueLue(lecturedonnees::Lis<unsigned int>(flux));
            nbk::ChaineN chemin;
            chemin.Lis(flux);
            etat.languesZones.try_emplace(zone, langue);
            // A path the state already holds is the program's latest word.
            if (!chemin.EstVide())
                etat.cheminsZones.try_emplace(zone, std::move(chemin));
        }
    }
    Recompte();
}

void EtatDocumentCorrection::Lecteur::Ancienne(int32_t version)
{
    // The sentence table: the texts one after the other in a pool, and their
    // lengths.
    nbk::ChaineN const reserve = nbk::TamponMemoire::DecompresseChaineN(flux);
    uint64_t const nbPhrases = VerifieCompte(flux, LisElias(flux), 2, "count of sentences");
    std::vector<std::size_t> longueurs;
    longueurs.reserve(nbPhrases);
    std::size_t total = 0;
    for (uint64_t i = 0; i < nbPhrases; ++i) {
        LisElias(flux);
        uint64_t const lg = LisElias(flux);
        if (lg > reserve.Longueur() - total)
            Illisible("sentences longer than their pool");
        total += static_cast<std::size_t>(lg);
        longueurs.push_back(static_cast<std::size_t>(lg));
    }

    // The ignored detections, with positions in the whole text.
    std::set<DetectionIgnoree> detections;
    auto const lisGroupes = [&](Filtre const *filtreDuType) {
        int32_t const nbGroupes = lecturedonnees::Lis<int>(flux);
        // A group takes at least an empty identifier and its count of pairs.
        if (nbGroupes < 0)
            Illisible("negative count of detection groups");
        VerifieCompte(flux, uint64_t(nbGroupes), 9, "count of detection groups");
        for (int32_t g = 0; g < nbGroupes; ++g) {
            UniChaine const id = lecturedonnees::Lis<UniChaine>(flux);
            uint64_t const nbPaires = VerifieCompte(flux, lecturedonnees::Lis<uint64_t>(flux), 8, "count of detections");
            IdPrisme const prisme(filtreDuType != nullptr ? filtreDuType : Prisme::FiltreAvecIdUnique(id));
            for (uint64_t p = 0; p < nbPaires; ++p) {
                int32_t const debut = lecturedonnees::Lis<int>(flux);
                int32_t const fin = lecturedonnees::Lis<int>(flux);
                detections.insert(DetectionIgnoree(debut, fin, prisme));
            }
        }
    };
    if (version == 6) {
        lisGroupes(nullptr);
    } else {
        int32_t const nbTypes = lecturedonnees::Lis<int>(flux);
        if (nbTypes < 0)
            Illisible("negative count of detection types");
        VerifieCompte(flux, uint64_t(nbTypes), 8, "count of detection types");
        for (int32_t t = 0; t < nbTypes; ++t)
            lisGroupes(CtrlCorr::DecodeTypeDetection(lecturedonnees::Lis<int>(flux)));
    }

    // The text language and the forced stretches of the whole text.
    LanguesForceesPhrase texteEntier;
    if (version >= 5) {
        uint32_t const langue = lecturedonnees::Lis<unsigned int>(flux);
        if (langue <= 3)
            etat.langueTexte = static_cast<eLangue>(langue);
        uint64_t const nbIntervalles = VerifieCompte(flux, lecturedonnees::Lis<unsigned int>(flux), 12, "count of forced stretches");
        for (uint64_t i = 0; i < nbIntervalles; ++i) {
            uint32_t const debut = lecturedonnees::Lis<unsigned int>(flux);
            uint32_t const fin = lecturedonnees::Lis<unsigned int>(flux);
            uint32_t const bits = lecturedonnees::Lis<unsigned int>(flux);
            if (std::optional<Intervalle> const iv = IntervalleLu(debut, fin))
                texteEntier += std::make_pair(*iv, bits);
        }
    }

    // Each sentence gets its entry, linked to the one before, and takes the
    // detections that start in it and the stretches that lie in it.
    std::size_t origine = 0;
    uint64_t clePrecedente = 0;
    for (std::size_t lg : longueurs) {
        nbk::ChaineN const texte = reserve.SousChaine(origine, lg).NettoieBlancs();
        uint64_t const cle = Cle(texte);
        int64_t const o = static_cast<int64_t>(origine);
        int64_t const fin = o + static_cast<int64_t>(texte.Longueur());
        // The stretches up to the end of this sentence's text are its own or
        // fall in the blanks before it; either way they leave the whole text.
        LanguesForceesPhrase partie;
        if (!texteEntier.empty()) {
            int32_t const borne = static_cast<int32_t>(std::min<int64_t>(fin, std::numeric_limits<int32_t>::max()));
            Intervalle const avant(std::numeric_limits<int32_t>::min(), borne);
            boost::icl::add_intersection(partie, texteEntier, avant);
            texteEntier.erase(avant);
        }
        if (cle != 0) {
            auto [it, nouveau] = etat.maillons.try_emplace(cle);
            if (nouveau)
                it->second.clePrec = clePrecedente;
            if (MaillonPhrase *precedent = etat.Trouve(clePrecedente))
                precedent->cleSuiv = cle;
            MaillonPhrase &maillon = etat.maillons.find(cle)->second;
            for (DetectionIgnoree const &d : detections) {
                if (d.debut < o || d.debut >= fin)
                    continue;
                DetectionIgnoree relative = d;
                relative.debut = static_cast<int32_t>(d.debut - o);
                relative.fin = static_cast<int32_t>(std::min<int64_t>(int64_t(d.fin) - o, fin - o));
                etat.EtatDe(maillon, texte).detectionsIgnorees.push_back(relative);
            }
            for (auto const &[iv, bits] : partie) {
                // What lies in the blanks before the sentence belongs to no
                // sentence.
                int64_t const a = std::max<int64_t>(iv.lower(), o) - o;
                int64_t const b = int64_t(iv.upper()) - o;
                if (a < b)
                    etat.EtatDe(maillon, texte).languesForcees +=
                        std::make_pair(Intervalle(static_cast<int32_t>(a), static_cast<int32_t>(b)), bits);
            }
        }
        origine += lg;
        clePrecedente = cle;
    }
    Recompte();
}

void EtatDocumentCorrection::Lecteur::Recompte()
{
    int64_t detections = 0;
    int32_t phrases = 0;
    for (auto const &[cle, maillon] : etat.maillons) {
        if (!maillon.etat)
            continue;
        detections += static_cast<int64_t>(maillon.etat->detectionsIgnorees.size());
        if (!maillon.etat->languesForcees.empty())
            ++phrases;
    }
    etat.nbDetectionsIgnorees = static_cast<int32_t>(std::min<int64_t>(detections, std::numeric_limits<int32_t>::max()));
    etat.nbPhrasesAvecLanguesForcees = phrases;
}

void EtatDocumentCorrection::Lis(nbk::FluxEntree &flux)
{
    // Counts read are not known to match the links read.
    liensSeulement = false;
    derniereListeFiable = false;
    clesDerniereListe.clear();
    occurrencesFiables = false;
    occurrencesDerniereListe.clear();
    LectureProtegee([&] {
        int32_t const version = lecturedonnees::Lis<int>(flux);
        if (version < 3 || version > kVersionInterne)
            Illisible("unknown version of the document state");
        Lecteur lecteur{*this, flux};
        if (version == kVersionInterne)
            lecteur.Version7();
        else
            lecteur.Ancienne(version);
    });
}

bool EtatDocumentCorrection::LisEtatDocument(nbk::FluxEntree &flux)
{
    return LectureProtegee([&] {
        if (lecturedonnees::Lis<int>(flux) != kVersionExterne)
            Illisible("unknown version of the saved correction state");
        if (lecturedonnees::Lis<unsigned char>(flux) == 0)
            return false;
        // What the program set on this state and the reading keeps.
        EtatDocumentCorrection lu;
        lu.languesParZone = languesParZone;
        lu.cheminsZones = cheminsZones;
        lu.Lis(flux);
        Echange(lu);
        return true;
    });
}

void EtatDocumentCorrection::Echange(EtatDocumentCorrection &autre) noexcept
{
    std::swap(langueTexte, autre.langueTexte);
    std::swap(nbDetectionsIgnorees, autre.nbDetectionsIgnorees);
    std::swap(nbPhrasesAvecLanguesForcees, autre.nbPhrasesAvecLanguesForcees);
    std::swap(languesParZone, autre.languesParZone);
    maillons.swap(autre.maillons);
    std::swap(liensSeulement, autre.liensSeulement);
    std::swap(derniereListeFiable, autre.derniereListeFiable);
    clesDerniereListe.swap(autre.clesDerniereListe);
    std::swap(occurrencesFiables, autre.occurrencesFiables);
    occurrencesDerniereListe.swap(autre.occurrencesDerniereListe);
    languesZones.swap(autre.languesZones);
    cheminsZones.swap(autre.cheminsZones);
}
