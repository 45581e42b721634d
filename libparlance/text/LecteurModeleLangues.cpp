#include "libparlance/text/LecteurModeleLangues.h"
#include "libparlance/text/EnregistrementsIdentificationLangue.h"

#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"

Q_LOGGING_CATEGORY(lcModeleLangues, "quorvel.parlance.identification", QtWarningMsg)

namespace identlangue {

namespace {

[[noreturn]] void Refuse(char const *raison)
{
    throw nbk::exceptions::TableNonValide(UniChaine(raison, UniChaine::kCodageUTF8));
}

// The texts lie at any byte offset of the file: their code units are read by
// copy, never through a char16_t pointer that may be misaligned.
char16_t Unite(char16_t const *texte, uint64_t i)
{
    char16_t c;
    std::memcpy(&c, reinterpret_cast<unsigned char const *>(texte) + 2 * i, sizeof c);
    return c;
}

// Smallest bytes an entry takes: one length byte, a zero unit, a record.
constexpr uint64_t kOctetsMinParEntree = 1 + 2 + 6;

UniChemin Chemin(UniChemin const &dossier, nbk::ChaineN const &nom)
{
    UniChemin chemin = dossier;
    chemin.AjouteComposantChemin(UniChemin(UniChaine(nom.Prete())));
    return chemin;
}

} // namespace

int CompareTextesNgrammes(char16_t const *a, uint64_t na, char16_t const *b, uint64_t nb)
{
    uint64_t const n = na < nb ? na : nb;
    for (uint64_t i = 0; i < n; ++i) {
        char16_t const ca = Unite(a, i);
        char16_t const cb = Unite(b, i);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

namespace {

// FNV-1a over the code units of a text, read as the table reads them.
template <typename LisUnite>
uint64_t Hache(uint64_t longueur, LisUnite &&unite)
{
    uint64_t h = 14695981039346656037ull;
    for (uint64_t i = 0; i < longueur; ++i) {
        h ^= unite(i);
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t HacheEntree(EntreeNgramme const &e)
{
    return Hache(e.longueur, [&e](uint64_t i) { return Unite(e.texte, i); });
}

// A text of one to four units packed into one word, its first unit lowest.
template <typename LisUnite>
uint64_t Cle(uint64_t longueur, LisUnite &&unite)
{
    uint64_t cle = 0;
    for (uint64_t i = 0; i < longueur; ++i)
        cle |= uint64_t(unite(i)) << (16 * i);
    return cle;
}

// Each text's additions to the 20 scores (see ModeleLangues::ajoutsNgrammes),
// the same floats the scoring of its entries adds before the capital's
// factor: the least log probability from 0 down, in the entries' order, then
// the penalty taken from it, then each entry's own. Left empty when a text
// has two entries of one language (the scoring then adds both), or an entry
// of a language the model does not have.
void AjoutsNgrammes(std::vector<EntreeNgramme> const &table, std::vector<std::pair<std::size_t, std::size_t>> const &plages,
                    std::vector<float> &ajouts)
{
    constexpr std::size_t kN = kNbLanguesModele;
    ajouts.assign((plages.size() + 1) * kN, 0.0f);
    for (std::size_t rang = 0; rang <= plages.size(); ++rang) {
        auto const [debut, fin] = rang < plages.size() ? plages[rang] : std::pair<std::size_t, std::size_t>{0, 0};
        float minimum = 0.0f;
        for (std::size_t i = debut; i < fin; ++i) {
            if (table[i].langue >= kN) {
                ajouts.clear();
                return;
            }
            minimum = std::min(minimum, table[i].logProbabilite);
        }
        float *const ligne = ajouts.data() + rang * kN;
        std::fill_n(ligne, kN, minimum - kPenaliteAbsentNgramme);
        bool present[kN] = {};
        for (std::size_t i = debut; i < fin; ++i) {
            if (present[table[i].langue]) {
                ajouts.clear();
                return;
            }
            present[table[i].langue] = true;
            ligne[table[i].langue] = table[i].logProbabilite;
        }
    }
}

} // namespace

void IndexeNgrammes(ModeleLangues &modele)
{
    std::vector<EntreeNgramme> const &table = modele.tableNgrammes;
    modele.indexNgrammes.clear();
    modele.indexCourt = false;
    modele.scoresNgrammes.clear();
    modele.debutsNgrammes.clear();
    modele.ajoutsNgrammes.clear();
    modele.tableIndexee = nullptr;
    modele.tailleIndexee = 0;
    modele.generationIndex = 0;
    if (table.empty() || table.size() >= UINT32_MAX)
        return;
    // The entries of one text must be adjacent, which the table's order gives.
    for (std::size_t i = 1; i < table.size(); ++i)
        if (CompareTextesNgrammes(table[i - 1].texte, table[i - 1].longueur, table[i].texte, table[i].longueur) > 0)
            return;
    // The runs of entries of one text, as [debut, fin).
    std::vector<std::pair<std::size_t, std::size_t>> plages;
    bool courts = true;
    for (std::size_t debut = 0; debut < table.size();) {
        std::size_t fin = debut + 1;
        while (fin < table.size() && CompareTextesNgrammes(table[debut].texte, table[debut].longueur, table[fin].texte,
                                                           table[fin].longueur) == 0)
            ++fin;
        courts = courts && table[debut].longueur >= 1 && table[debut].longueur <= kLongueurCourteMax &&
                 fin - debut <= 0xFFFFu;
        plages.emplace_back(debut, fin);
        debut = fin;
    }
    // At most half full, so that a probe ends soon.
    std::size_t taille = 16;
    while (taille < 2 * plages.size())
        taille *= 2;
    std::size_t const masque = taille - 1;
    std::vector<uint64_t> index(courts ? 2 * taille : taille, 0);
    for (std::size_t rang = 0; rang < plages.size(); ++rang) {
        auto const [debut, fin] = plages[rang];
        EntreeNgramme const &e = table[debut];
        if (courts) {
            uint64_t const cle = Cle(e.longueur, [&e](uint64_t i) { return Unite(e.texte, i); });
            std::size_t k = HacheCle(cle, e.longueur) & masque;
            while (index[2 * k + 1] != 0)
                k = (k + 1) & masque;
            index[2 * k] = cle;
            index[2 * k + 1] = uint64_t(rang) | (uint64_t(fin - debut) << 32) | (uint64_t(e.longueur) << 48);
        } else {
            std::size_t k = HacheEntree(e) & masque;
            while (index[k] != 0)
                k = (k + 1) & masque;
            index[k] = uint64_t(debut) | (uint64_t(fin) << 32);
        }
    }
    // Made before anything is given to the model: a failure (out of memory)
    // leaves it with no index, never with an index whose slots point nowhere.
    std::vector<uint32_t> debuts;
    std::vector<float> ajouts;
    if (courts) {
        debuts.reserve(plages.size());
        for (auto const &plage : plages)
            debuts.push_back(static_cast<uint32_t>(plage.first));
        AjoutsNgrammes(table, plages, ajouts);
    }
    modele.indexNgrammes = std::move(index);
    modele.indexCourt = courts;
    modele.debutsNgrammes = std::move(debuts);
    modele.ajoutsNgrammes = std::move(ajouts);
    // The compact copy of the entries serves the scoring that reads them,
    // which the rows of additions spare.
    if (modele.ajoutsNgrammes.empty()) {
        modele.scoresNgrammes.resize(table.size());
        for (std::size_t i = 0; i < table.size(); ++i)
            modele.scoresNgrammes[i] = {table[i].langue, table[i].logProbabilite};
    }
    modele.tableIndexee = table.data();
    modele.tailleIndexee = table.size();
    static std::atomic<uint64_t> generations{0};
    modele.generationIndex = ++generations;
}

namespace {

// The place of a text in the model's index (see PlaceNgramme).
PlaceNgramme Place(ModeleLangues const &modele, std::u16string_view texte)
{
    std::vector<uint64_t> const &index = modele.indexNgrammes;
    PlaceNgramme place;
    if (index.empty() || modele.tableIndexee != modele.tableNgrammes.data() ||
        modele.tailleIndexee != modele.tableNgrammes.size())
        return place;
    if (modele.indexCourt) {
        // No text of the table is empty or longer than a slot holds.
        if (texte.empty() || texte.size() > kLongueurCourteMax) {
            place.emplacement = PlaceNgramme::kAbsent;
            return place;
        }
        place.cle = Cle(texte.size(), [texte](uint64_t i) { return texte[i]; });
        place.emplacement = HacheCle(place.cle, texte.size()) & (index.size() / 2 - 1);
    } else {
        place.emplacement = Hache(texte.size(), [texte](uint64_t i) { return texte[i]; }) & (index.size() - 1);
    }
    return place;
}

} // namespace

std::pair<std::size_t, std::size_t> PlageNgramme(ModeleLangues const &modele, std::u16string_view texte)
{
    return PlageNgramme(modele, texte, Place(modele, texte));
}

std::pair<std::size_t, std::size_t> PlageNgramme(ModeleLangues const &modele, std::u16string_view texte,
                                                 PlaceNgramme const &place)
{
    std::vector<EntreeNgramme> const &table = modele.tableNgrammes;
    std::vector<uint64_t> const &index = modele.indexNgrammes;
    if (place.emplacement == PlaceNgramme::kAbsent)
        return {0, 0};
    if (place.emplacement != PlaceNgramme::kSansIndex) {
        if (modele.indexCourt)
            return PlageCourte(modele, place.cle, texte.size(), place.emplacement);
        std::size_t const masque = index.size() - 1;
        for (std::size_t k = place.emplacement; index[k] != 0; k = (k + 1) & masque) {
            std::size_t const debut = index[k] & 0xFFFFFFFFu;
            EntreeNgramme const &e = table[debut];
            if (CompareTextesNgrammes(e.texte, e.longueur, texte.data(), texte.size()) == 0)
                return {debut, static_cast<std::size_t>(index[k] >> 32)};
        }
        return {0, 0};
    }
    auto const debut = std::lower_bound(table.begin(), table.end(), texte, [](EntreeNgramme const &e, std::u16string_view x) {
        return CompareTextesNgrammes(e.texte, e.longueur, x.data(), x.size()) < 0;
    });
    auto const fin = std::upper_bound(debut, table.end(), texte, [](std::u16string_view x, EntreeNgramme const &e) {
        return CompareTextesNgrammes(x.data(), x.size(), e.texte, e.longueur) < 0;
    });
    return {static_cast<std::size_t>(debut - table.begin()), static_cast<std::size_t>(fin - table.begin())};
}

PlaceNgramme PrechargeNgramme(ModeleLangues const &modele, std::u16string_view texte)
{
    PlaceNgramme const place = Place(modele, texte);
    if (place.emplacement < PlaceNgramme::kAbsent)
        __builtin_prefetch(modele.indexNgrammes.data() + (modele.indexCourt ? 2 * place.emplacement : place.emplacement));
    return place;
}

void LisTableNgrammes(nbk::FluxEntree &flux, std::vector<EntreeNgramme> &table)
{
    if (flux.DonneNbOctetsRestants() == 0) {
        table.clear();
        return;
    }
    uint64_t n = 0;
    uint64_t m = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    nbk::SerialiseurVarElias::Lis(flux, &m);
    uint64_t const reste = flux.DonneNbOctetsRestants();
    unsigned char const *const debut = flux.DonneAdresse();
    if (debut == nullptr && reste != 0)
        Refuse("Table de n-grammes hors mémoire");
    if (n > reste / kOctetsMinParEntree)
        Refuse("Nombre de n-grammes incorrect");
    if (m > reste || m < n)
        Refuse("Taille des longueurs de n-grammes incorrecte");

    // The lengths: exactly M bytes.
    std::vector<EntreeNgramme> lue(n);
    uint64_t const avantLongueurs = flux.DonnePosition();
    uint64_t octetsTextes = 0;
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t longueur = 0;
        nbk::SerialiseurVarElias::Lis(flux, &longueur);
        if (flux.DonnePosition() - avantLongueurs > m)
            Refuse("Longueurs de n-grammes tronquées");
        if (longueur > (reste - m) / 2)
            Refuse("Longueur de n-gramme incorrecte");
        lue[i].longueur = static_cast<uint32_t>(longueur);
        if (lue[i].longueur != longueur)
            Refuse("Longueur de n-gramme incorrecte");
        octetsTextes += 2 * longueur + 2;
        if (octetsTextes > reste - m)
            Refuse("Textes de n-grammes tronqués");
    }
    if (flux.DonnePosition() - avantLongueurs != m)
        Refuse("Taille des longueurs de n-grammes incorrecte");
    if (reste - m - octetsTextes != 6 * n)
        Refuse("Enregistrements de n-grammes tronqués");

    // The texts, in place, each closed by a zero unit.
    unsigned char const *p = debut + m;
    for (uint64_t i = 0; i < n; ++i) {
        lue[i].texte = reinterpret_cast<char16_t const *>(p);
        if (Unite(lue[i].texte, lue[i].longueur) != 0)
            Refuse("Texte de n-gramme non terminé");
        p += 2 * uint64_t(lue[i].longueur) + 2;
    }

    // The records.
    for (uint64_t i = 0; i < n; ++i) {
        uint16_t langue;
        float logProbabilite;
        std::memcpy(&langue, p, 2);
        std::memcpy(&logProbabilite, p + 2, 4);
        p += 6;
        if (langue >= kNbLanguesModele)
            Refuse("Langue de n-gramme incorrecte");
        lue[i].langue = langue;
        lue[i].logProbabilite = logProbabilite;
    }

    // A table out of order would make the bisection miss entries.
    for (uint64_t i = 1; i < n; ++i)
        if (CompareTextesNgrammes(lue[i - 1].texte, lue[i - 1].longueur, lue[i].texte, lue[i].longueur) > 0)
            Refuse("N-grammes dans le désordre");

    flux.Avance(reste - m);
    table = std::move(lue);
}

void LisEnsemblesMotsFrequents(nbk::FluxEntree &flux, nbk::ListeT<EnsembleMots> &ensembles)
{
    if (flux.DonneNbOctetsRestants() == 0)
        return;
    uint64_t k = 0;
    nbk::SerialiseurVarElias::Lis(flux, &k);
    // Every set takes at least its 14-byte header.
    if (k > flux.DonneNbOctetsRestants() / 14)
        Refuse("Nombre d'ensembles incorrect");
    for (uint64_t i = 0; i < k; ++i) {
        EnsembleMots ensemble;
        ensemble.Lis(flux);
        ensembles.Ajoute(std::move(ensemble));
    }
}

void LisModeles(UniChemin const &dossier, ModeleLangues &modele)
{
    UniChemin const cheminNgrammes = Chemin(dossier, kNomModeleNgrammes);
    if (nbk::Fichier::FichierExiste(cheminNgrammes)) {
        try {
            modele.fichierNgrammes.Ouvrir(cheminNgrammes, 0, 0, 2);
            LisTableNgrammes(modele.fichierNgrammes, modele.tableNgrammes);
        } catch (nbk::exceptions::Exception const &e) {
            modele.tableNgrammes.clear();
            qCWarning(lcModeleLangues) << "language model" << QString(cheminNgrammes) << "not used:"
                                       << QString(e.Message());
        } catch (std::exception const &e) {
            modele.tableNgrammes.clear();
            qCWarning(lcModeleLangues) << "language model" << QString(cheminNgrammes) << "not used:" << e.what();
        }
    }
    UniChemin const cheminMots = Chemin(dossier, kNomModeleMotsFrequents);
    if (nbk::Fichier::FichierExiste(cheminMots)) {
        try {
            nbk::Fichier fichier(cheminMots, 2);
            LisEnsemblesMotsFrequents(fichier, modele.ensemblesMotsFrequents);
            fichier.Ferme();
        } catch (nbk::exceptions::Exception const &e) {
            qCWarning(lcModeleLangues) << "frequent words" << QString(cheminMots) << "read in part:"
                                       << QString(e.Message());
        } catch (std::exception const &e) {
            qCWarning(lcModeleLangues) << "frequent words" << QString(cheminMots) << "read in part:" << e.what();
        }
    }
}

} // namespace identlangue
