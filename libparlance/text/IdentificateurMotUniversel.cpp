#include "libparlance/text/IdentificateurMotUniversel.h"

#include <array>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/Base64.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/constants/ConstantesIdentificateurMot.h"
#include "libparlance/text/ElisionMots.h"

namespace {

// The identities of the two main dictionaries, which a version-1 body names by a
// code byte (255 French, 254 English) when its identity is empty.
constexpr std::u16string_view kIdentDicoPrincipalFR = u"FR";
constexpr std::u16string_view kIdentDicoPrincipalEN = u"EN";

constexpr unsigned char kVersionEcrite = 3;

UniChaine NormaliseGraphie(UniChaine const &graphie)
{
    std::u16string const &g = graphie.Texte();
    std::u16string const &debut = kTiretsJoints[0].Texte();
    std::u16string const &fin = kTiretsJoints[1].Texte();
    std::u16string const &tiret = kTiretsJoints[2].Texte();
    if (g.size() >= debut.size() && g.compare(0, debut.size(), debut) == 0)
        return UniChaine(tiret + g.substr(debut.size()));
    if (g.size() >= fin.size() && g.compare(g.size() - fin.size(), fin.size(), fin) == 0)
        return UniChaine(g.substr(0, g.size() - fin.size()) + tiret);
    return graphie;
}

std::array<uint16_t, 256> const &TableCrc()
{
    // CRC-16/ARC: polynomial 0x8005 reflected (0xA001).
    static std::array<uint16_t, 256> const table = [] {
        std::array<uint16_t, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            uint16_t c = static_cast<uint16_t>(i);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? static_cast<uint16_t>((c >> 1) ^ 0xA001) : static_cast<uint16_t>(c >> 1);
            t[i] = c;
        }
        return t;
    }();
    return table;
}

uint16_t Crc(std::u16string_view texte)
{
    std::array<uint16_t, 256> const &table = TableCrc();
    uint16_t crc = 0;
    for (char16_t u : texte) {
        crc = static_cast<uint16_t>((crc >> 8) ^ table[(crc ^ (u & 0xFF)) & 0xFF]);
        crc = static_cast<uint16_t>((crc >> 8) ^ table[(crc ^ (u >> 8)) & 0xFF]);
    }
    return crc;
}

// The bytes of the Base64 text from the fourth character on; false when it is
// not Base64.
bool DecodeCorps(std::u16string_view texte, std::string &octets)
{
    if (texte.size() < 3)
        return false;
    std::string ascii;
    ascii.reserve(texte.size() - 3);
    for (char16_t c : texte.substr(3)) {
        if (c > 0x7F)
            return false;
        ascii.push_back(static_cast<char>(c));
    }
    return nbk::Base64::DecodeOctets(ascii.data(), ascii.size(), octets);
}

unsigned int LisEntier(nbk::FluxEntree &flux)
{
    unsigned int v = 0;
    nbk::Serialiseur<unsigned int>::Lis(flux, &v);
    return v;
}

UniChaine LisUniChaine(nbk::FluxEntree &flux)
{
    UniChaine s;
    nbk::Serialiseur<UniChaine>::Lis(flux, &s);
    return s;
}

} // namespace

// ---- IdentificateurMotUniversel ----

IdentificateurMotUniversel::IdentificateurMotUniversel() = default;
IdentificateurMotUniversel::~IdentificateurMotUniversel() = default;

IdentificateurMotUniversel::IdentificateurMotUniversel(eLangue l, nbk::ChaineN ident, UniChaine const &g,
                                                       UniChaine const &categ)
    : langue(l), identDico(std::move(ident)), categExterne(categ), graphie(NormaliseGraphie(g))
{
}

IdentificateurMotUniversel::IdentificateurMotUniversel(eLangue l, nbk::ChaineN ident, unsigned int mot,
                                                       unsigned int categ, UniChaine const &externe,
                                                       UniChaine const &g, UniChaine const &pre,
                                                       UniChaine const &suf, UniChaine const &locution,
                                                       unsigned int t, unsigned int parent,
                                                       nbk::ListeC<unsigned char> const &flexions)
    : langue(l), identDico(std::move(ident)), noMot(mot), noCateg(categ), categExterne(externe),
      noMotParent(parent), graphie(NormaliseGraphie(g)), prefixe(pre), suffixe(suf), chaineLocution(locution),
      nosFlexions(flexions), type(t)
{
}

bool IdentificateurMotUniversel::operator==(IdentificateurMotUniversel const &a) const
{
    return langue == a.langue && noMot == a.noMot && noCateg == a.noCateg && categExterne == a.categExterne &&
           noMotParent == a.noMotParent && Graphie() == a.Graphie() && prefixe == a.prefixe &&
           suffixe == a.suffixe && chaineLocution == a.chaineLocution && type == a.type;
}

bool IdentificateurMotUniversel::operator<(IdentificateurMotUniversel const &a) const
{
    if (langue != a.langue)
        return static_cast<int32_t>(langue) < static_cast<int32_t>(a.langue);
    if (!(Graphie() == a.Graphie())) {
        nbk::TriChaineNLocale const tri(nbk::TriChaineNLocale::IdentLocalePourLangue(langue));
        int64_t const c = tri.Compare(nbk::ChaineN(std::u16string_view(Graphie().Texte())),
                                      nbk::ChaineN(std::u16string_view(a.Graphie().Texte())));
        if (c != 0)
            return c < 0;
    }
    if (noCateg != a.noCateg)
        return noCateg < a.noCateg;
    return noMot < a.noMot;
}

uint16_t IdentificateurMotUniversel::SommeControle(UniChaine const &texte)
{
    return Crc(texte.Texte());
}

void IdentificateurMotUniversel::AjouteCheckSum(UniChaine &texte) const
{
    // Four lower-case hexadecimal digits, zeros first (every link to a word
    // carries one: no number formatting for them).
    static constexpr char16_t kChiffres[] = u"0123456789abcdef";
    uint16_t const somme = Crc(texte.Texte());
    char16_t const chiffres[4] = {kChiffres[(somme >> 12) & 0xF], kChiffres[(somme >> 8) & 0xF],
                                  kChiffres[(somme >> 4) & 0xF], kChiffres[somme & 0xF]};
    texte.AjouteFin(UniChaine(std::u16string_view(chiffres, 4)));
}

bool IdentificateurMotUniversel::EstValideCheckSum(UniChaine const &texte)
{
    std::u16string const &t = texte.Texte();
    if (t.size() < 4)
        return false;
    UniChaine const somme(t.substr(t.size() - 4));
    return static_cast<int>(Crc(std::u16string_view(t).substr(0, t.size() - 4))) == somme.DonneEntierHex();
}

void IdentificateurMotUniversel::RetireCheckSum(UniChaine &texte)
{
    if (texte.Longueur() > 4)
        texte.EnleveFin(4);
}

bool IdentificateurMotUniversel::DonneLangue(UniChaine const &fragment, eLangue &l)
{
    l = eLangue::Invalide;
    std::u16string const &t = fragment.Texte();
    if (t.size() < 2)
        return false;
    UniChaine const etiquette(t.substr(0, 2));
    if (etiquette == kEtiquetteLangueFR) {
        l = eLangue::Francais;
        return true;
    }
    if (etiquette == kEtiquetteLangueEN) {
        l = eLangue::Anglais;
        return true;
    }
    return etiquette == kEtiquetteSansLangue || etiquette == kEtiquetteLangueAM;
}

bool IdentificateurMotUniversel::EstFragmentExterne(UniChaine const &fragment)
{
    std::u16string const &t = fragment.Texte();
    return t.size() >= 3 && t[2] == kTypeFragmentExterne.Texte()[0];
}

bool IdentificateurMotUniversel::EstFragmentUniversel(UniChaine const &fragment)
{
    std::u16string const &t = fragment.Texte();
    return t.size() >= 3 && t[2] == kTypeFragmentUniversel.Texte()[0];
}

UniChaine IdentificateurMotUniversel::FragmentEncoday() const
{
    // The thread's block, emptied: every link to a word writes a body, and a
    // block of its own would be allocated and freed each time.
    thread_local nbk::TamponMemoire corps;
    corps.Vide();
    nbk::Serialiseur<unsigned char>::Ecris(corps, kVersionEcrite);
    nbk::Serialiseur<unsigned int>::Ecris(corps, type);
    identDico.Ecris(corps);
    nbk::Serialiseur<unsigned int>::Ecris(corps, noMot);
    nbk::Serialiseur<unsigned int>::Ecris(corps, noMotParent);
    nbk::Serialiseur<unsigned int>::Ecris(corps, noCateg);
    for (UniChaine const *s : {&categExterne, &Graphie(), &prefixe, &suffixe, &chaineLocution}) {
        // An empty text's stored form is its length alone (most of a word's
        // affixes and its phrase are empty): no conversion for it.
        if (s->EstVide())
            nbk::SerialiseurVarElias::Ecris(corps, 0);
        else
            nbk::Serialiseur<UniChaine>::Ecris(corps, *s);
    }
    nbk::SerialiseurVarElias::Ecris(corps, nosFlexions.Taille());
    for (unsigned char f : nosFlexions)
        nbk::Serialiseur<unsigned char>::Ecris(corps, f);

    // The tag, the type, the body's Base64 code and the check digits go
    // straight into a text of the thread (every link to a word carries a
    // fragment), which the result copies once.
    thread_local std::u16string fragment;
    fragment.clear();
    UniChaine const *etiquette = nullptr;
    switch (langue) {
    case eLangue::Francais:
        etiquette = &kEtiquetteLangueFR;
        break;
    case eLangue::Anglais:
        etiquette = &kEtiquetteLangueEN;
        break;
    case eLangue::Invalide:
        etiquette = &kEtiquetteSansLangue;
        break;
    default: // another language has no tag
        break;
    }
    std::u16string const &type = kTypeFragmentUniversel.Texte();
    std::size_t const taille = static_cast<std::size_t>(corps.Taille());
    fragment.reserve((etiquette ? etiquette->Texte().size() : 0) + type.size() + (taille + 2) / 3 * 4 + 4);
    if (etiquette)
        fragment += etiquette->Texte();
    fragment += type;
    nbk::Base64::AjouteCodeOctets(corps.PreteDonneesBrutes(), taille, fragment);
    // Four lower-case hexadecimal digits of the text so far, as AjouteCheckSum
    // writes them.
    static constexpr char16_t kChiffres[] = u"0123456789abcdef";
    uint16_t const somme = Crc(fragment);
    char16_t const chiffres[4] = {kChiffres[(somme >> 12) & 0xF], kChiffres[(somme >> 8) & 0xF],
                                  kChiffres[(somme >> 4) & 0xF], kChiffres[somme & 0xF]};
    fragment.append(chiffres, 4);
    return UniChaine(std::u16string_view(fragment));
}

std::optional<IdentificateurMotUniversel> IdentificateurMotUniversel::DecodeFragment(UniChaine const &fragment)
{
    eLangue l{};
    if (!DonneLangue(fragment, l) || fragment.Longueur() <= 2 || !EstFragmentUniversel(fragment) ||
        !EstValideCheckSum(fragment))
        return std::nullopt;
    UniChaine texte = fragment;
    RetireCheckSum(texte);
    std::string octets;
    if (!DecodeCorps(texte.Texte(), octets))
        return std::nullopt;
    try {
        nbk::TamponMemoire flux(octets.data(), octets.size(), false);
        IdentificateurMotUniversel id;
        id.langue = l;
        unsigned char version = 0;
        nbk::Serialiseur<unsigned char>::Lis(flux, &version);
        id.type = LisEntier(flux);
        id.identDico.Lis(flux);
        if (version == 1) {
            unsigned char code = 0;
            nbk::Serialiseur<unsigned char>::Lis(flux, &code);
            if (id.identDico.EstVide() && code == 255)
                id.identDico = nbk::ChaineN(kIdentDicoPrincipalFR);
            else if (id.identDico.EstVide() && code == 254)
                id.identDico = nbk::ChaineN(kIdentDicoPrincipalEN);
        }
        id.noMot = LisEntier(flux);
        id.noMotParent = LisEntier(flux);
        id.noCateg = LisEntier(flux);
        id.categExterne = LisUniChaine(flux);
        id.graphie = LisUniChaine(flux);
        id.prefixe = LisUniChaine(flux);
        id.suffixe = LisUniChaine(flux);
        id.chaineLocution = LisUniChaine(flux);
        if (version > 2) {
            uint64_t n = 0;
            nbk::SerialiseurVarElias::Lis(flux, &n);
            // One byte per inflection: a count beyond the data is damage.
            if (n > flux.DonneNbOctetsRestants())
                return std::nullopt;
            for (uint64_t i = 0; i < n; ++i) {
                unsigned char f = 0;
                nbk::Serialiseur<unsigned char>::Lis(flux, &f);
                id.nosFlexions.Ajoute(f);
            }
        }
        return id;
    } catch (nbk::exceptions::Exception const &) {
        return std::nullopt;
    } catch (std::exception const &) {
        return std::nullopt;
    }
}

// ---- IdentificateurMotExterne ----

IdentificateurMotExterne IdentificateurMotExterne::DecodeFragment(UniChaine const &fragment)
{
    IdentificateurMotExterne id;
    eLangue l{};
    if (!IdentificateurMotUniversel::DonneLangue(fragment, l))
        return id;
    id.langue = l;
    if (!IdentificateurMotUniversel::EstFragmentExterne(fragment))
        return id;
    std::string octets;
    if (!DecodeCorps(fragment.Texte(), octets))
        return IdentificateurMotExterne();
    try {
        nbk::TamponMemoire flux(octets.data(), octets.size(), false);
        unsigned char version = 0;
        nbk::Serialiseur<unsigned char>::Lis(flux, &version);
        if (version >= 16)
            return id;
        if (version >= 2)
            id.type = LisEntier(flux);
        id.identDico.Lis(flux);
        id.noMot = LisEntier(flux);
        id.categExterne = LisUniChaine(flux);
        id.graphie = LisUniChaine(flux);
        if (version >= 3) {
            id.prefixe = LisUniChaine(flux);
            id.suffixe = LisUniChaine(flux);
        }
        if (version < 4 &&
            chaineling::ContientUnSeparateurDeMotAuMilieu(nbk::ChaineN(std::u16string_view(id.graphie.Texte()))))
            id.type = 2;
        return id;
    } catch (nbk::exceptions::Exception const &) {
        return IdentificateurMotExterne();
    } catch (std::exception const &) {
        return IdentificateurMotExterne();
    }
}

// ---- Sentence references ----

ReferenceIdentificateurPhrase::ReferenceIdentificateurPhrase(boost::uuids::uuid const &u)
{
    std::memcpy(octets, u.data, sizeof octets);
}

bool ReferenceIdentificateurPhrase::operator<(ReferenceIdentificateurPhrase const &autre) const
{
    return std::memcmp(octets, autre.octets, sizeof octets) < 0;
}

bool operator==(ReferenceIdentificateurPhrase const &a, ReferenceIdentificateurPhrase const &b)
{
    return std::memcmp(a.octets, b.octets, sizeof a.octets) == 0;
}

ContexteIdentificateurPhrase::~ContexteIdentificateurPhrase() = default;

std::optional<ReferenceIdentificateurPhrase> ContexteIdentificateurPhrase::DonneReferenceIdentificateurPhrase(
    boost::uuids::uuid const &u, RefProprietaireInfo const &) const
{
    return ReferenceIdentificateurPhrase(u);
}
