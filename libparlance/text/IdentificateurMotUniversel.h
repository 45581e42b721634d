#pragma once

// The universal word identifier: one dictionary word named independently of the
// running dictionary data (language, dictionary identity, word number, category,
// written form and related strings), with a text form, the fragment, that word
// results hand out, that personal dictionaries and pages store, and that decodes
// back to the same identifier later or in another program.
//
// A universal fragment is: the language tag ("FR", "EN", "**"; see
// ConstantesIdentificateurMot.h), the kind letter "U", the Base64 text of the body,
// then four lowercase hexadecimal digits of the CRC-16/ARC of everything before
// them (each UTF-16 unit taken as two bytes, low byte first). The body (version 3):
// version byte, type (4 bytes), identDico (nbk::ChaineN stream form), noMot,
// noMotParent, noCateg (4 bytes each, little-endian), categExterne, graphie,
// prefixe, suffixe, chaineLocution (VarElias byte count, then UTF-8), the
// inflection count (VarElias) and one byte per inflection. Versions 0 to 2 have no
// inflections; version 1 has a dictionary code byte after identDico.
//
// Fragments are outside data (links, stored files): decoding never throws. A
// universal fragment with a bad tag, kind or check sum, or whose body cannot be
// read, decodes to no value; an external fragment whose body cannot be read
// decodes to the default object. Counts are held against the bytes that remain.
//
// Values; any thread (the check-sum table is built once, on first use).

#include <cstdint>
#include <optional>
#include <utility>

#include <boost/uuid/uuid.hpp>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;
class RefProprietaireInfo;

class LIBPARLANCE_EXPORT IdentificateurMotUniversel {
public:
    IdentificateurMotUniversel();
    // Numbers 0, the other strings empty, no inflections, type 0. The written form
    // is normalised (a hyphen joined by U+2060 becomes a plain hyphen).
    IdentificateurMotUniversel(eLangue langue, nbk::ChaineN identDico, UniChaine const &graphie,
                               UniChaine const &categExterne);
    IdentificateurMotUniversel(eLangue langue, nbk::ChaineN identDico, unsigned int noMot, unsigned int noCateg,
                               UniChaine const &categExterne, UniChaine const &graphie, UniChaine const &prefixe,
                               UniChaine const &suffixe, UniChaine const &chaineLocution, unsigned int type,
                               unsigned int noMotParent, nbk::ListeC<unsigned char> const &nosFlexions);
    IdentificateurMotUniversel(IdentificateurMotUniversel const &) = default;
    IdentificateurMotUniversel &operator=(IdentificateurMotUniversel const &) = default;
    virtual ~IdentificateurMotUniversel();

    virtual UniChaine const &Graphie() const { return graphie; }

    eLangue Langue() const { return langue; }
    nbk::ChaineN IdentDico() const { return identDico; }
    unsigned int NoMot() const { return noMot; }
    unsigned int NoCateg() const { return noCateg; }
    UniChaine const &CategExterne() const { return categExterne; }
    unsigned int NoMotParent() const { return noMotParent; }
    UniChaine const &Prefixe() const { return prefixe; }
    UniChaine const &Suffixe() const { return suffixe; }
    UniChaine const &ChaineLocution() const { return chaineLocution; }
    nbk::ListeC<unsigned char> const &NosFlexions() const { return nosFlexions; }
    // 2 marks a locution (several words).
    unsigned int Type() const { return type; }
    std::pair<nbk::ChaineN, unsigned int> IdentNoMot() const { return {identDico, noMot}; }

    // Every field but identDico and the inflections.
    bool operator==(IdentificateurMotUniversel const &autre) const;
    // By language; then by written form in the collation of the language; then by
    // category number and word number.
    bool operator<(IdentificateurMotUniversel const &autre) const;

    // The universal fragment (body version 3).
    UniChaine FragmentEncoday() const;
    static std::optional<IdentificateurMotUniversel> DecodeFragment(UniChaine const &fragment);

    // Sets langue to 0, then reads the tag: true for "FR" (1), "EN" (2), "**" and
    // "AM" (0); false for anything else or a text of fewer than 2 characters.
    static bool DonneLangue(UniChaine const &fragment, eLangue &langue);
    static bool EstFragmentExterne(UniChaine const &fragment);
    static bool EstFragmentUniversel(UniChaine const &fragment);

    // The CRC-16/ARC of the text's UTF-16 units, low byte first.
    static uint16_t SommeControle(UniChaine const &texte);

protected:
    // Appends the four hexadecimal digits of the text's check sum.
    void AjouteCheckSum(UniChaine &texte) const;
    // The last four characters (hexadecimal, either case) are the check sum of the rest.
    static bool EstValideCheckSum(UniChaine const &texte);
    // Removes the last four characters of a text longer than four.
    static void RetireCheckSum(UniChaine &texte);

private:
    eLangue langue{};
    nbk::ChaineN identDico;
    unsigned int noMot = 0;
    unsigned int noCateg = 0;
    UniChaine categExterne;
    unsigned int noMotParent = 0;
    UniChaine graphie;
    UniChaine prefixe;
    UniChaine suffixe;
    UniChaine chaineLocution;
    nbk::ListeC<unsigned char> nosFlexions;
    unsigned int type = 0;
};

// The older, external kind of fragment ("E" after the language tag, no check sum).
class LIBPARLANCE_EXPORT IdentificateurMotExterne {
public:
    IdentificateurMotExterne() = default;

    // The default object when the text is not an external fragment (with the
    // language of a valid tag) or when its body cannot be read. Bodies of versions
    // below 4 whose written form holds a word separator in the middle get type 2.
    static IdentificateurMotExterne DecodeFragment(UniChaine const &fragment);

    eLangue Langue() const { return langue; }
    unsigned int NoMot() const { return noMot; }
    UniChaine const &CategExterne() const { return categExterne; }
    UniChaine const &Graphie() const { return graphie; }
    UniChaine const &Prefixe() const { return prefixe; }
    UniChaine const &Suffixe() const { return suffixe; }
    unsigned int Type() const { return type; }
    nbk::ChaineN const &IdentDicoLu() const { return identDico; }

private:
    eLangue langue{};
    nbk::ChaineN identDico;
    unsigned int noMot = 0;
    UniChaine categExterne;
    UniChaine graphie;
    UniChaine prefixe;
    UniChaine suffixe;
    unsigned int type = 0;
};

// A sentence reference: the 16 bytes of a UUID, ordered as boost::uuids::uuid.
class LIBPARLANCE_EXPORT ReferenceIdentificateurPhrase {
public:
    ReferenceIdentificateurPhrase() = default;
    explicit ReferenceIdentificateurPhrase(boost::uuids::uuid const &u);

    bool operator<(ReferenceIdentificateurPhrase const &autre) const;
    friend LIBPARLANCE_EXPORT bool operator==(ReferenceIdentificateurPhrase const &a,
                                              ReferenceIdentificateurPhrase const &b);
    friend bool operator!=(ReferenceIdentificateurPhrase const &a, ReferenceIdentificateurPhrase const &b)
    {
        return !(a == b);
    }
    unsigned char const (&Octets() const)[16] { return octets; }

private:
    unsigned char octets[16] = {};
};

class LIBPARLANCE_EXPORT ContexteIdentificateurPhrase {
public:
    virtual ~ContexteIdentificateurPhrase();
    // Always a reference holding the UUID; the owner does not change it.
    std::optional<ReferenceIdentificateurPhrase> DonneReferenceIdentificateurPhrase(
        boost::uuids::uuid const &u, RefProprietaireInfo const &proprietaire) const;
};
