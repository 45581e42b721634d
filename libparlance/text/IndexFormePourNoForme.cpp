/*
 * Converts between a list of forms and a compact table addressed by form number. The reader's
 * constructor checks the header against the stream and records where the entry table and the
 * character area begin. DonneForme then decodes one entry and maps its character indices through
 * the alphabet held in memory. The writer emits the same fields in the same order, so a change of
 * layout on one side has to be matched on the other.
 */
#include "libparlance/text/IndexFormePourNoForme.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

[[noreturn]] void LanceNonValide(std::u16string_view raison)
{
    throw nbk::exceptions::TableNonValide(UniChaine(raison));
}

// Smallest byte count that holds v, from 1 to 8: 255 gives 1, 256 gives 2. The bound on n also
// keeps the shift below 64.
uint64_t NbOctets(uint64_t v)
{
    uint64_t n = 1;
    while (n < 8 && (v >> (8 * n)) != 0)
        ++n;
    return n;
}

// Number of significant bits: 0 for 0, 3 for 5, 4 for 8.
uint64_t NbBits(uint64_t v)
{
    uint64_t n = 0;
    while (v >> n)
        ++n;
    return n;
}

} // namespace

IndexFormePourNoForme::~IndexFormePourNoForme() = default;

IndexFormePourNoForme *IndexFormePourNoForme::Cree(nbk::FluxEntreeMemoire *flux, uint64_t decalage)
{
    return new IndexFormePourNoFormeImpl(flux, decalage);
}

IndexFormePourNoFormeImpl::IndexFormePourNoFormeImpl(nbk::FluxEntreeMemoire *f, uint64_t decalage) : flux(f)
{
    uint64_t const taille = flux->Taille();
    if (decalage > taille)
        LanceNonValide(u"Index des formes : début hors des données");
    flux->Positionne(decalage);
    for (unsigned char &octet : entete)
        nbk::Serialiseur<unsigned char>::Lis(*flux, &octet);
    uint8_t const largeurIndex = entete[0], largeurEntree = entete[1], bitsLongueur = entete[3];
    // Both widths serve as divisors later, here and in DonneForme, so zero has to be refused
    // before anything is computed from them.
    if (largeurIndex < 1 || largeurIndex > 8 || largeurEntree < 1 || largeurEntree > 8)
        LanceNonValide(u"Index des formes : largeur non gérée");
    // DonneForme shifts a 64-bit entry by this count, which is defined only below 64; the length
    // also has to fit in the entry, so 2-byte entries allow at most 16 bits.
    if (bitsLongueur >= 64 || bitsLongueur > 8 * largeurEntree)
        LanceNonValide(u"Index des formes : nombre de bits de longueur non géré");
    nbk::SerialiseurVarElias::Lis(*flux, &tailleCaracteres);
    uint64_t tailleAlphabet = 0;
    nbk::SerialiseNombreSurNbOctets::Lis(*flux, &tailleAlphabet, largeurIndex);
    // Checked before the resize, so that a damaged count cannot request a huge allocation;
    // dividing the remaining bytes avoids the overflow that doubling the count could cause.
    if (tailleAlphabet > flux->DonneNbOctetsRestants() / 2)
        LanceNonValide(u"Index des formes : alphabet plus long que les données");
    alphabet.resize(tailleAlphabet);
    for (char16_t &c : alphabet)
        nbk::Serialiseur<char16_t>::Lis(*flux, &c);
    nbk::SerialiseurVarElias::Lis(*flux, &nbFormes);
    debutEntrees = flux->DonnePosition();
    uint64_t const restants = flux->DonneNbOctetsRestants();
    // Once this holds, the product below cannot overflow and the entry table ends within the
    // stream, so the later subtraction from taille cannot wrap.
    if (nbFormes > restants / largeurEntree)
        LanceNonValide(u"Index des formes : table des entrées plus longue que les données");
    debutCaracteres = debutEntrees + nbFormes * largeurEntree;
    if (tailleCaracteres > taille - debutCaracteres)
        LanceNonValide(u"Index des formes : zone des caractères plus longue que les données");
    tailleTotale = debutCaracteres + tailleCaracteres - decalage;
}

nbk::ChaineN IndexFormePourNoFormeImpl::DonneForme(uint64_t n) const
{
    if (n >= nbFormes)
        return nbk::kChaineNNulle;
    uint8_t const largeurIndex = entete[0], largeurEntree = entete[1], bitsLongueur = entete[3];
    nbk::TamponMemoire vue = flux->NouveauTamponEnPretantDonnees();
    vue.MetsPosition(debutEntrees + n * largeurEntree);
    uint64_t entree = 0;
    nbk::SerialiseNombreSurNbOctets::Lis(vue, &entree, largeurEntree);
    // With 3 length bits, the entry 45 (binary 101101) gives length 5 and offset 5.
    uint64_t const longueur = bitsLongueur == 0 ? 0 : entree & ((uint64_t(1) << bitsLongueur) - 1);
    uint64_t const decalage = entree >> bitsLongueur;
    // The offset is tested first so that the subtraction cannot wrap. In an area of 10 bytes with
    // 2-byte indices, offset 4 allows at most 3 characters, which also bounds the string allocated
    // below.
    if (decalage > tailleCaracteres || longueur > (tailleCaracteres - decalage) / largeurIndex)
        LanceNonValide(u"Index des formes : forme hors de la zone des caractères");
    vue.MetsPosition(debutCaracteres + decalage);
    std::u16string texte(longueur, u' ');
    for (char16_t &c : texte) {
        uint64_t index = 0;
        nbk::SerialiseNombreSurNbOctets::Lis(vue, &index, largeurIndex);
        if (index >= alphabet.size())
            nbk::exceptions::LanceIndexHorsBorne(index, 0, alphabet.size() - 1);
        c = alphabet[index];
    }
    return nbk::ChaineN(std::u16string_view(texte));
}

uint64_t EcrivainIndexFormePourNoForme::Ecris(nbk::FluxSortie &flux, std::vector<std::u16string> const &formes)
{
    std::vector<char16_t> alphabet;
    for (auto const &f : formes)
        alphabet.insert(alphabet.end(), f.begin(), f.end());
    std::sort(alphabet.begin(), alphabet.end());
    alphabet.erase(std::unique(alphabet.begin(), alphabet.end()), alphabet.end());
    // Sized for the alphabet's count and not its last index, because the count itself is written
    // on this width: 256 characters take 2 bytes although the indices stop at 255.
    uint8_t const largeurIndex = static_cast<uint8_t>(NbOctets(alphabet.size()));

    // Offsets of the forms in the character area, identical forms shared.
    std::map<std::u16string, uint64_t> places;
    std::vector<uint64_t> decalages;
    uint64_t tailleCaracteres = 0, plusLongue = 0;
    std::vector<std::u16string const *> aEcrire;
    for (auto const &f : formes) {
        // A repeated form keeps the offset of its first occurrence and takes no new bytes: ab, c,
        // ab with 1-byte indices get offsets 0, 2, 0 in an area of 3 bytes.
        auto [it, nouvelle] = places.emplace(f, tailleCaracteres);
        if (nouvelle) {
            tailleCaracteres += f.size() * largeurIndex;
            // Kept in the order the offsets were handed out, so writing these forms one after
            // another puts each at its recorded offset.
            aEcrire.push_back(&f);
        }
        decalages.push_back(it->second);
        plusLongue = std::max<uint64_t>(plusLongue, f.size());
    }
    uint8_t const bitsLongueur = static_cast<uint8_t>(std::max<uint64_t>(1, NbBits(plusLongue)));
    // Built from the total size, which no offset exceeds, and the longest length, so every entry
    // fits. An area of 300 bytes with a longest form of 12 uses 4 length bits: 300 x 16 + 12 =
    // 4812, hence 2 bytes.
    uint8_t const largeurEntree = static_cast<uint8_t>(NbOctets((tailleCaracteres << bitsLongueur) | plusLongue));

    uint64_t const debut = flux.DonnePosition();
    nbk::Serialiseur<unsigned char>::Ecris(flux, largeurIndex);
    nbk::Serialiseur<unsigned char>::Ecris(flux, largeurEntree);
    nbk::Serialiseur<unsigned char>::Ecris(flux, 0);
    nbk::Serialiseur<unsigned char>::Ecris(flux, bitsLongueur);
    nbk::SerialiseurVarElias::Ecris(flux, tailleCaracteres);
    nbk::SerialiseNombreSurNbOctets::Ecris(flux, alphabet.size(), largeurIndex);
    for (char16_t c : alphabet)
        nbk::Serialiseur<char16_t>::Ecris(flux, c);
    nbk::SerialiseurVarElias::Ecris(flux, formes.size());
    for (std::size_t i = 0; i < formes.size(); ++i)
        nbk::SerialiseNombreSurNbOctets::Ecris(flux, (decalages[i] << bitsLongueur) | formes[i].size(), largeurEntree);
    for (auto const *f : aEcrire)
        for (char16_t c : *f) {
            // The alphabet is sorted and holds every character of the forms, so the lower bound is
            // the character itself.
            auto const index = std::lower_bound(alphabet.begin(), alphabet.end(), c) - alphabet.begin();
            nbk::SerialiseNombreSurNbOctets::Ecris(flux, static_cast<uint64_t>(index), largeurIndex);
        }
    return debut;
}
