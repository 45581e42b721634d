#pragma once

// Small builders for the protocol tests: uuids from numbers, sentences, cuts,
// analyses and edits.

#include <cstdint>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/protocol/Actions.h"
#include "LibQuorvel/protocol/Evenements.h"

namespace essais_protocole {

using correcteur::async::Coord1D;
using correcteur::async::Uuid;
namespace actions = correcteur::async::actions;
namespace evenements = correcteur::async::evenements;

// A uuid made of n (24 bits) in its first bytes, so that the order of uuids by bytes
// follows n; 0 is nil.
inline Uuid U(int n)
{
    Uuid u{};
    u.data[0] = static_cast<uint8_t>(n >> 16);
    u.data[1] = static_cast<uint8_t>(n >> 8);
    u.data[2] = static_cast<uint8_t>(n);
    return u;
}

// The n of U(n).
inline int N(Uuid const &u)
{
    return (u.data[0] << 16) | (u.data[1] << 8) | u.data[2];
}

struct Annonce {
    int id;
    int32_t debut;
    int32_t fin;
    bool ouverte = false;
};

inline evenements::NouveauDecoupage Decoupage(uint32_t version, std::vector<Annonce> const &phrases,
                                              std::vector<int> const &supprimees = {})
{
    evenements::NouveauDecoupage e;
    e.versionDocument = version;
    for (Annonce const &a : phrases)
        e.nouvellesPhrases.push_back({U(a.id), a.debut, a.fin, a.ouverte});
    for (int id : supprimees)
        e.suppressionsPhrases.push_back(U(id));
    return e;
}

inline correcteur::async::Diff Remplacement(int32_t d, int32_t f, std::u16string const &texte,
                                            std::u16string const &original = {})
{
    correcteur::async::Diff diff;
    diff.intervalle = {d, f};
    diff.texte = nbk::ChaineN(texte.c_str(), texte.size());
    std::u16string orig = original.empty() ? std::u16string(static_cast<std::size_t>(std::max(0, f - d)), u'x')
                                           : original;
    diff.texteOriginal = nbk::ChaineN(orig.c_str(), orig.size());
    return diff;
}

inline actions::RemplacerTexte ActionRemplacer(int32_t d, int32_t f, std::u16string const &texte)
{
    actions::RemplacerTexte a;
    a.diff = Remplacement(d, f, texte);
    return a;
}

// One detection of kind 0 (correction pane) with an error type.
inline correcteur::analyse::Detection DetectionVolet(int32_t id, int32_t debut, int32_t fin, int32_t type = 7)
{
    correcteur::analyse::Detection d;
    d.id = id;
    d.intervalle = {debut, fin};
    correcteur::analyse::DetectionVolet volet;
    volet.type = static_cast<correcteur::analyse::TypeErreur>(type);
    d.genre = volet;
    return d;
}

inline evenements::AnalyseLocale Analyse(int id, std::vector<correcteur::analyse::Detection> detections)
{
    evenements::AnalyseLocale e;
    e.idPhrase = U(id);
    e.resultats.idPhrase = U(id);
    e.resultats.detections = std::move(detections);
    return e;
}

inline nbk::ChaineN C(std::u16string const &s)
{
    return nbk::ChaineN(s.c_str(), s.size());
}

} // namespace essais_protocole
