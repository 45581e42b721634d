/*
 * Writes correction states to a memory stream, reads them back, and feeds the reader bytes of
 * older versions and damaged bytes. Decris turns a state into sorted text, so two states, or one
 * state before and after a read, are compared as strings. Octets builds streams by hand, field by
 * field, for bodies that the current writer does not produce. The rule behind the damage tests is
 * that a read either succeeds or throws EtatDocumentIllisible and leaves the state as it was.
 */
#include "libparlance/corrector/EtatDocumentCorrection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/tests/corrector/EtatDocumentEssai.h"

namespace {

using essai_etat::D;
using essai_etat::K;
using essai_etat::T;
using essai_etat::Textes;

// Builds a position from an offset, the rank of the sentence and the key of its text. The rank has
// to match the place of that text in the list given to MetsAJourTextes.
PositionTexte P(int32_t decalage, uint32_t rang, char16_t const *texte)
{
    return {decalage, rang, K(texte)};
}

// Everything a reader must give back, as text: language, counts, each entry
// (sorted by key) with its links, references and record, the zone languages
// and paths (sorted). Entries with neither record nor reference are left out
// unless asked: they do not survive a write and a read.
std::string Decris(EtatDocumentCorrection const &etat, bool toutesLesEntrees = false)
{
    std::string r = "langue=" + std::to_string(int(etat.DonneLangueTexte())) +
                    " ignorees=" + std::to_string(etat.NbDetectionsIgnorees()) +
                    " forcees=" + std::to_string(etat.NbPhrasesAvecLanguesForcees()) + "\n";
    // Sorting by key makes the result independent of the container's order. The map holds pointers
    // into etat, which is const here and stays alive for the whole function.
    std::map<uint64_t, MaillonPhrase const *> tries;
    for (auto const &[cle, m] : etat.DonneMaillons())
        if (toutesLesEntrees || m.etat || m.nbReferences > 0)
            tries[cle] = &m;
    for (auto const &[cle, m] : tries) {
        r += std::to_string(cle) + " <" + std::to_string(m->clePrec) + " >" + std::to_string(m->cleSuiv) + " #" +
             std::to_string(m->nbReferences);
        // An entry with an empty record is printed like one without a record, so the two compare
        // as equal.
        if (m->etat && !m->etat->EstVide()) {
            r += " \"" + nbk::to_string(m->etat->texte) + "\"";
            for (DetectionIgnoree const &d : m->etat->detectionsIgnorees)
                r += " d[" + std::to_string(d.debut) + "," + std::to_string(d.fin) + ")" +
                     std::to_string(d.prisme.DonneMot());
            // The bits form a mask with one bit per language number: language 2 prints as 4 and
            // language 3 as 8.
            for (auto const &[iv, bits] : m->etat->languesForcees)
                r += " l[" + std::to_string(iv.lower()) + "," + std::to_string(iv.upper()) + ")=" +
                     std::to_string(bits);
        }
        r += "\n";
    }
    // Copied into an ordered map for the same reason as the entries.
    std::map<int32_t, int> zones;
    for (auto const &[zone, langue] : etat.DonneLanguesZones())
        zones[zone] = int(langue);
    for (auto const &[zone, langue] : zones)
        r += "zone " + std::to_string(zone) + "=" + std::to_string(langue) + "\n";
    std::map<int32_t, std::string> chemins;
    for (auto const &[zone, chemin] : etat.DonneCheminsZones())
        chemins[zone] = nbk::to_string(chemin);
    for (auto const &[zone, chemin] : chemins)
        r += "chemin " + std::to_string(zone) + "=" + chemin + "\n";
    return r;
}

nbk::TamponMemoire Ecris(EtatDocumentCorrection const &etat)
{
    nbk::TamponMemoire flux;
    etat.EcrisEtatDocument(flux);
    // Writing leaves the position at the end. Without the rewind a reader would find nothing to
    // read.
    flux.PositionneAuDebut();
    return flux;
}

// A state with a bit of everything: links, references, detections in two
// sentences (one twice), forced stretches, a text language.
void Remplis(EtatDocumentCorrection &etat)
{
    etat.MetsAJourTextes(Textes({u"Le chat dort.", u"Il fait beau.", u"The end.", u"Fin."}));
    etat.AjouteDetectionIgnoree(D(3, 7), T(u"Le chat dort."));
    // The same detection is added twice on purpose. Both count, so the state holds three ignored
    // detections, and a writer that merged them would be noticed.
    etat.AjouteDetectionIgnoree(D(3, 7), T(u"Le chat dort."));
    etat.AjouteDetectionIgnoree(D(0, 2, ePrismeTypoEspaces), T(u"Il fait beau."));
    // Ranks 2 and 3 are the places of these sentences in the list above. One stretch starts at the
    // beginning of its sentence and the other at offset 1, so both offsets are tested.
    etat.ForceLangueIntervallePhrase(T(u"The end."), P(0, 2, u"The end."), P(3, 2, u"The end."), eLangue::Anglais);
    etat.ForceLangueIntervallePhrase(T(u"Fin."), P(1, 3, u"Fin."), P(3, 3, u"Fin."), eLangue::Autre);
}

// Bytes written by hand, field by field, for the bodies of older releases.
struct Octets {
    // Nothing in the stream marks the fields, so the calls must follow the reader's order and
    // widths exactly. Each method returns the object to allow chaining.
    nbk::TamponMemoire flux;

    Octets &I32(int32_t v)
    {
        nbk::Serialiseur<int>::Ecris(flux, v);
        return *this;
    }
    Octets &U32(uint32_t v)
    {
        nbk::Serialiseur<unsigned int>::Ecris(flux, v);
        return *this;
    }
    Octets &U64(uint64_t v)
    {
        nbk::Serialiseur<uint64_t>::Ecris(flux, v);
        return *this;
    }
    Octets &U16(uint16_t v)
    {
        nbk::Serialiseur<unsigned short>::Ecris(flux, v);
        return *this;
    }
    Octets &U8(uint8_t v)
    {
        nbk::Serialiseur<unsigned char>::Ecris(flux, v);
        return *this;
    }
    Octets &Elias(uint64_t v)
    {
        nbk::SerialiseurVarElias::Ecris(flux, v);
        return *this;
    }
    Octets &Uni(UniChaine const &texte)
    {
        nbk::Serialiseur<UniChaine>::Ecris(flux, texte);
        return *this;
    }
    Octets &Reserve(char16_t const *texte)
    {
        nbk::TamponMemoire::CompresseChaineN(flux, T(texte));
        return *this;
    }
    // The outer part of a non-empty state, before an inner version.
    Octets &Entete() { return I32(2).U8(1); }
    // The sentence table of the older bodies.
    Octets &Table(char16_t const *reserve, std::vector<uint64_t> const &longueurs)
    {
        // The texts come first as one pool, then the number of sentences, then a 0 and a length
        // for each. The lengths cut the pool, so they should add up to its size; some damage cases
        // break that on purpose.
        Reserve(reserve).Elias(longueurs.size());
        for (uint64_t lg : longueurs)
            Elias(0).Elias(lg);
        return *this;
    }
    nbk::TamponMemoire &Flux()
    {
        // Rewinds before handing the stream over. It returns the member itself, not a copy, so a
        // test can look at flux afterwards to see how far the reader went.
        flux.PositionneAuDebut();
        return flux;
    }
};

UniChaine Identifiant(ePrisme prisme)
{
    // Older bodies name a filter by this text identifier and not by its numeric word. The prism
    // must have a filter, since the result of the lookup is used directly.
    return UniChaine(FiltrePourId(IdPrisme(prisme))->DonneIdUnique());
}

// ---- Round trips ----

TEST(EtatDocumentCorrectionFlux, AnEmptyStateIsFiveBytesAndLeavesTheReaderAsItWas)
{
    EtatDocumentCorrection vide(eLangue::Invalide);
    nbk::TamponMemoire flux = Ecris(vide);
    // Four bytes for the outer version and one that says whether anything follows.
    EXPECT_EQ(flux.Taille(), 5u);

    EtatDocumentCorrection lecteur(eLangue::Anglais);
    // The reader is filled first. An empty stream returns false and must not wipe what the reader
    // already holds.
    Remplis(lecteur);
    std::string const avant = Decris(lecteur, true);
    EXPECT_FALSE(lecteur.LisEtatDocument(flux));
    EXPECT_EQ(Decris(lecteur, true), avant);
}

TEST(EtatDocumentCorrectionFlux, WrittenAndReadBackGivesTheSameState)
{
    EtatDocumentCorrection etat(eLangue::Francais);
    Remplis(etat);
    // Checked before writing, so that the comparison below cannot succeed on two states that are
    // both nearly empty.
    ASSERT_EQ(etat.NbDetectionsIgnorees(), 3);
    ASSERT_EQ(etat.NbPhrasesAvecLanguesForcees(), 2);

    nbk::TamponMemoire flux = Ecris(etat);
    // Starts with another language than the source, so French can only have come from the stream.
    EtatDocumentCorrection lu(eLangue::Anglais);
    EXPECT_TRUE(lu.LisEtatDocument(flux));
    // The reader must stop exactly at the last byte, because a caller may have written more fields
    // behind.
    EXPECT_TRUE(flux.EstALaFin());
    EXPECT_EQ(Decris(lu), Decris(etat));
    // What was read works as the original: the detections are found under
    // their texts, the forced stretches reach the tokenisation.
    EXPECT_TRUE(lu.EstDetectionIgnoree(D(3, 7), T(u"Le chat dort.")));
    EXPECT_TRUE(lu.EstDetectionIgnoree(D(0, 2, ePrismeTypoEspaces), T(u"Il fait beau.")));
    EXPECT_TRUE(lu.ALanguesForcees());
    // Counts the intervals of the map, not the characters they cover.
    EXPECT_EQ(lu.DonneLanguesForceesPhrase(T(u"The end.")).iterative_size(), 1u);
    // This detection was recorded twice and removing it takes one occurrence away: three become
    // two.
    lu.RetireDetectionIgnoree(D(3, 7), T(u"Le chat dort."));
    EXPECT_EQ(lu.NbDetectionsIgnorees(), 2);
}

TEST(EtatDocumentCorrectionFlux, EntriesWithNothingToKeepAreDropped)
{
    EtatDocumentCorrection etat(eLangue::Francais);
    // Linked entries reference each other; a lone sentence's entry has neither
    // record nor reference.
    etat.MetsAJourTextes(Textes({u"Seule."}));
    // The entry does exist in memory, so its absence after the read comes from the trip through
    // the stream.
    ASSERT_EQ(etat.DonneMaillons().size(), 1u);
    EXPECT_EQ(etat.DonneMaillon(K(u"Seule."))->nbReferences, 0);

    EtatDocumentCorrection lu;
    nbk::TamponMemoire flux = Ecris(etat);
    ASSERT_TRUE(lu.LisEtatDocument(flux));
    EXPECT_TRUE(lu.DonneMaillons().empty());
    // The text language is kept even when no entry is.
    EXPECT_EQ(lu.DonneLangueTexte(), eLangue::Francais);
}

TEST(EtatDocumentCorrectionFlux, ZoneLanguagesAndPathsTravelOnlyWithThePerZoneFlag)
{
    EtatDocumentCorrection etat(eLangue::Invalide);
    etat.MetsLanguesParZone(true);
    // Paths are given for zones 0 and 1, languages for zones 0 and 2. Only zone 0 has both, so its
    // path is the only one that travels, while both languages do.
    etat.MajCheminsDocuments({{0, T(u"/doc/a.txt")}, {1, T(u"/doc/b.txt")}});
    // ForceLangue takes the sentences concerned. The languages of the zones are recorded even with
    // an empty list.
    std::vector<std::shared_ptr<Phrase>> const aucune;
    etat.ForceLangue(eLangue::Anglais, 0, aucune);
    etat.ForceLangue(eLangue::Francais, 2, aucune);

    struct Cas {
        char const *nom;
        bool parZone;
        std::unordered_map<int32_t, nbk::ChaineN> cheminsLecteur;
        std::string attendu;
        bool aLaFin;
    };
    std::vector<Cas> const cas = {
        {"flag on: languages and paths of the zones that have one", true, {},
         "langue=0 ignorees=0 forcees=0\nzone 0=2\nzone 2=1\nchemin 0=/doc/a.txt\n", true},
        {"a path the reader holds wins", true, {{0, T(u"/ailleurs.txt")}},
         "langue=0 ignorees=0 forcees=0\nzone 0=2\nzone 2=1\nchemin 0=/ailleurs.txt\n", true},
        // The section stays unread: the caller's next field would follow.
        {"flag off: the zone section is left in the stream", false, {}, "langue=0 ignorees=0 forcees=0\n", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EtatDocumentCorrection lu;
        // The flag must be set before reading, as it decides whether the zone section is read. The
        // stream does not change it, which the last check of the loop confirms.
        lu.MetsLanguesParZone(c.parZone);
        // The reader's own paths are in place before the read, so the second case can show that
        // /ailleurs.txt is not replaced for zone 0.
        lu.MajCheminsDocuments(c.cheminsLecteur);
        nbk::TamponMemoire flux = Ecris(etat);
        ASSERT_TRUE(lu.LisEtatDocument(flux));
        EXPECT_EQ(Decris(lu), c.attendu);
        EXPECT_EQ(flux.EstALaFin(), c.aLaFin);
        EXPECT_EQ(lu.LanguesParZone(), c.parZone);
    }
}

// ---- Older versions ----

TEST(EtatDocumentCorrectionFlux, OlderBodiesAreConvertedSentenceBySentence)
{
    // Three sentences: "Un chat. " (9), "  Deux chiens. " (15), "Fin." (4).
    char16_t const *const reserve = u"Un chat.   Deux chiens. Fin.";
    // These cut the pool into [0, 9), [9, 24) and [24, 28). The second sentence begins with two
    // blanks that the key below does not contain.
    std::vector<uint64_t> const longueurs = {9, 15, 4};
    UniChaine const ling = Identifiant(ePrismeLingErreurs);
    UniChaine const espaces = Identifiant(ePrismeTypoEspaces);
    uint16_t const motLing = IdPrisme(ePrismeLingErreurs).DonneMot();
    uint16_t const motEspaces = IdPrisme(ePrismeTypoEspaces).DonneMot();
    uint16_t const motVocabulaire = IdPrisme(ePrismeStyleVocabulaire).DonneMot();
    uint64_t const cleUn = K(u"Un chat.");
    uint64_t const cleDeux = K(u"Deux chiens.");
    uint64_t const cleFin = K(u"Fin.");

    // Detections in whole-text positions: [3,7) in the first sentence; [11,15)
    // and its duplicate in the second (relative 2: its blanks are counted from
    // its table start); [20,40) cut at the second sentence's cleaned length; one
    // in the blanks after the last sentence is lost.
    auto const detectionsV6 = [&](Octets &o) {
        // Two groups follow, each with an identifier, a number of pairs and the pairs. [11, 15)
        // appears twice here but only once in the expected text: the conversion drops duplicates,
        // unlike AjouteDetectionIgnoree.
        o.I32(2);
        o.Uni(ling).U64(3).I32(3).I32(7).I32(11).I32(15)
            .I32(11).I32(15);
        // Counted from 9, the range [20, 40) becomes [11, 31) and is cut at the 12 characters of
        // "Deux chiens.", which leaves [11, 12). Position 60 lies beyond the whole pool.
        o.Uni(espaces).U64(2).I32(20).I32(40).I32(60)
            .I32(61);
    };
    // Versions 3 to 5 group by detection type; type 11 (vocabulary) wins over
    // the group's identifier, an unknown type leaves the identifier.
    auto const detectionsParType = [&](Octets &o) {
        o.I32(2);
        o.I32(11).I32(1).Uni(ling).U64(1).I32(3).I32(7);
        o.I32(99).I32(1).Uni(espaces).U64(1).I32(11)
            .I32(15);
    };
    // English from "Deux" into the blanks after the second sentence (cut at
    // its cleaned end, the blanks belong to no sentence); language 3 over "Fin".
    auto const langues = [](Octets &o, uint32_t langue) {
        // The text language, the number of stretches, then start, end and language bits for each.
        // 11 to 23 becomes [2, 14), cut to [2, 12); 24 to 27 becomes [0, 3) in "Fin.".
        o.U32(langue).U32(2).U32(11).U32(23).U32(4).U32(24).U32(27).U32(8);
    };
    struct Cas {
        int version;
        std::function<void(Octets &)> corps;
        std::map<uint64_t, std::string> attendu;
        std::string entete;
    };
    // The reference count is fixed at 0: converted entries are linked to their neighbours, but
    // nothing refers to them yet.
    auto const entree = [](uint64_t prec, uint64_t suiv, std::string record) {
        return "<" + std::to_string(prec) + " >" + std::to_string(suiv) + " #0" + record;
    };
    std::vector<Cas> const cas = {
        {6,
         [&](Octets &o) {
             detectionsV6(o);
             langues(o, 2);
         },
         {{cleUn, entree(0, cleDeux, " \"Un chat.\" d[3,7)" + std::to_string(motLing))},
          {cleDeux, entree(cleUn, cleFin,
                           " \"Deux chiens.\" d[2,6)" + std::to_string(motLing) + " d[11,12)" +
                               std::to_string(motEspaces) + " l[2,12)=4")},
          {cleFin, entree(cleDeux, 0, " \"Fin.\" l[0,3)=8")}},
         "langue=2 ignorees=3 forcees=2"},
        {5,
         [&](Octets &o) {
             detectionsParType(o);
             // The same stretches as in version 6, but with 7 as text language. An older body is
             // accepted with such a value and the language becomes 0, whereas version 7 refuses
             // it, as the damage table shows.
             langues(o, 7); // not a language: the text keeps none
         },
         {{cleUn, entree(0, cleDeux, " \"Un chat.\" d[3,7)" + std::to_string(motVocabulaire))},
          {cleDeux, entree(cleUn, cleFin, " \"Deux chiens.\" d[2,6)" + std::to_string(motEspaces) + " l[2,12)=4")},
          {cleFin, entree(cleDeux, 0, " \"Fin.\" l[0,3)=8")}},
         "langue=0 ignorees=2 forcees=2"},
        {3, [&](Octets &o) { detectionsParType(o); },
         {{cleUn, entree(0, cleDeux, " \"Un chat.\" d[3,7)" + std::to_string(motVocabulaire))},
          {cleDeux, entree(cleUn, cleFin, " \"Deux chiens.\" d[2,6)" + std::to_string(motEspaces))},
          {cleFin, entree(cleDeux, 0, "")}},
         "langue=0 ignorees=2 forcees=0"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.version);
        Octets o;
        o.Entete().I32(c.version).Table(reserve, longueurs);
        c.corps(o);
        // The reader starts as French, yet the versions 5 and 3 expect language 0. The read
        // replaces the old language even when the body supplies none that can be used.
        EtatDocumentCorrection lu(eLangue::Francais);
        ASSERT_TRUE(lu.LisEtatDocument(o.Flux()));
        // Version 3 ends after the detections and has no language part. Reading on for one would
        // fail, and stopping early in the other versions would leave bytes behind.
        EXPECT_TRUE(o.flux.EstALaFin());
        std::string attendu = c.entete + "\n";
        for (auto const &[cle, ligne] : c.attendu)
            attendu += std::to_string(cle) + " " + ligne + "\n";
        // All entries are requested because the references are 0. In version 3 "Fin." has no
        // record either and would otherwise be missing from the text.
        EXPECT_EQ(Decris(lu, true), attendu);
        // The converted state is the live one: a detection can be found and removed.
        EXPECT_TRUE(lu.ADesDetectionsIgnorees());
        // In each version the first sentence holds exactly one detection, so front() is valid and
        // removing it lowers the total by one.
        lu.RetireDetectionIgnoree(lu.DonneMaillon(cleUn)->etat->detectionsIgnorees.front(), T(u"Un chat."));
        EXPECT_EQ(lu.NbDetectionsIgnorees(), c.entete.find("ignorees=3") != std::string::npos ? 2 : 1);
    }
}

// ---- Damaged bytes ----

TEST(EtatDocumentCorrectionFlux, RefusedBytesLeaveTheStateAsItWas)
{
    // The start of a version 7 body: version, language 1, two more numbers and the number of
    // entries. The entries themselves are left to each case.
    auto const corps7 = [](Octets &o, uint64_t nbEntrees) {
        o.I32(7).U32(1).I32(1).I32(0).U64(nbEntrees);
    };
    uint64_t const cle = K(u"Le chat.");
    struct Cas {
        char const *nom;
        std::function<void(Octets &)> octets;
    };
    std::vector<Cas> const cas = {
        {"outer version 1", [](Octets &o) { o.I32(1).U8(1); }},
        {"outer version 3", [](Octets &o) { o.I32(3).U8(0); }},
        {"inner version 2", [](Octets &o) { o.Entete().I32(2); }},
        {"inner version 8", [](Octets &o) { o.Entete().I32(8); }},
        {"nothing after the outer version", [](Octets &o) { o.I32(2); }},
        {"a count of entries beyond the bytes", [&](Octets &o) { corps7(o.Entete(), 1ull << 60); }},
        {"a text language that is none",
         [](Octets &o) { o.Entete().I32(7).U32(9).I32(0).I32(0).U64(0).Reserve(u"").U64(0); }},
        {"a count of detections beyond the bytes",
         [&](Octets &o) {
             corps7(o.Entete(), 1);
             // The key, the two neighbour keys and the reference count come first, then the number
             // of detections. 60000 are announced and the stream ends there, so the count must be
             // checked against the bytes that remain.
             o.U64(cle).U64(0).U64(0).U16(0).U16(60000);
         }},
        {"a pooled text that names no entry",
         [&](Octets &o) {
             corps7(o.Entete(), 1);
             // A complete entry with one detection, [3, 7), and no forced stretch. Its text is not
             // here but in the pool that follows, and the two are matched by key.
             o.U64(cle).U64(0).U64(0).U16(0).U16(1).I32(3).I32(7).Uni(u"").U16(0);
             // The pool is well formed, one text of 6 characters, but the key of "Autre." is not
             // that of the entry above.
             o.Reserve(u"Autre.").U64(1).U64(6);
         }},
        {"a record left without its text",
         [&](Octets &o) {
             corps7(o.Entete(), 1);
             o.U64(cle).U64(0).U64(0).U16(0).U16(1).I32(3).I32(7).Uni(u"").U16(0);
             // The pool is empty, so the detection has no sentence to belong to and the record
             // cannot be kept.
             o.Reserve(u"").U64(0);
         }},
        {"text lengths longer than the pool",
         [&](Octets &o) {
             corps7(o.Entete(), 1);
             o.U64(cle).U64(0).U64(0).U16(0).U16(1).I32(3).I32(7).Uni(u"").U16(0);
             // The pool has 8 characters and the single length claims 9.
             o.Reserve(u"Le chat.").U64(1).U64(9);
         }},
        {"text lengths shorter than the pool",
         [&](Octets &o) {
             corps7(o.Entete(), 1);
             o.U64(cle).U64(0).U64(0).U16(0).U16(1).I32(3).I32(7).Uni(u"").U16(0);
             // The length 8 covers "Le chat.", which does match the entry, but leaves two
             // characters that belong to no text. They must add up exactly.
             o.Reserve(u"Le chat.Le").U64(1).U64(8);
         }},
        {"a damaged compressed pool",
         [&](Octets &o) {
             corps7(o.Entete(), 0);
             o.Elias(4).Elias(20).U8(0x78).U8(0x9C).U8(0xFF).U8(0xFF).U64(0);
         }},
        {"older body: more sentences than bytes", [](Octets &o) { o.Entete().I32(6).Reserve(u"ab").Elias(1000); }},
        {"older body: sentences longer than the pool",
         [](Octets &o) { o.Entete().I32(6).Table(u"ab", {1, 2}).I32(0); }},
        {"older body: a negative count of groups", [](Octets &o) { o.Entete().I32(6).Table(u"ab", {2}).I32(-1); }},
        {"older body: a count of pairs beyond the bytes",
         [](Octets &o) { o.Entete().I32(6).Table(u"ab", {2}).I32(1).Uni(u"").U64(1ull << 40); }},
        {"older body: a count of stretches beyond the bytes",
         [](Octets &o) { o.Entete().I32(5).Table(u"ab", {2}).I32(0).U32(1).U32(0xFFFFFFFF); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EtatDocumentCorrection etat(eLangue::Anglais);
        // A filled state is used so that a reader which cleared or changed anything before it
        // noticed the damage would be caught.
        Remplis(etat);
        // Includes the entries without record or reference, so a change to the links alone shows
        // up too.
        std::string const avant = Decris(etat, true);
        Octets o;
        c.octets(o);
        EXPECT_THROW(etat.LisEtatDocument(o.Flux()), EtatDocumentIllisible);
        EXPECT_EQ(Decris(etat, true), avant);
    }
}

TEST(EtatDocumentCorrectionFlux, EveryCutAndEveryDamagedByteEndsInAStateOrAnError)
{
    EtatDocumentCorrection source(eLangue::Francais);
    // Turned on so that the stream also has a zone section, and the cuts and changes below reach
    // that part.
    source.MetsLanguesParZone(true);
    Remplis(source);
    std::vector<std::shared_ptr<Phrase>> const aucune;
    // Zone 1 gets a path and then a language, because a path is written only for a zone that has a
    // language.
    source.MajCheminsDocuments({{1, T(u"/d/b.txt")}});
    source.ForceLangue(eLangue::Anglais, 1, aucune);
    // ForceLangue dropped the stretches: force one again.
    source.ForceLangueIntervallePhrase(T(u"Fin."), P(0, 3, u"Fin."), P(2, 3, u"Fin."), eLangue::Anglais);
    nbk::TamponMemoire const complet = Ecris(source);
    std::vector<unsigned char> const octets(complet.PreteDonneesBrutes(),
                                            complet.PreteDonneesBrutes() + complet.Taille());

    // Reads one damaged stream into a freshly filled state. An exception of another type is not
    // caught here and makes the test fail.
    auto const essaie = [&](std::vector<unsigned char> donnees, bool doitEchouer) {
        EtatDocumentCorrection etat(eLangue::Anglais);
        // The flag matches the source, otherwise the reader would stop before the zone section and
        // damage there would go unseen.
        etat.MetsLanguesParZone(true);
        Remplis(etat);
        std::string const avant = Decris(etat, true);
        // The stream is built on the bytes of donnees, which is this call's own copy and lives
        // until the lambda returns.
        nbk::TamponMemoire flux(reinterpret_cast<char *>(donnees.data()), donnees.size(), false);
        try {
            etat.LisEtatDocument(flux);
            EXPECT_FALSE(doitEchouer);
        } catch (EtatDocumentIllisible const &) {
            // A refusal must have no effect at all, wherever in the stream the bad byte was met.
            EXPECT_EQ(Decris(etat, true), avant);
        }
    };
    // Every cut short of the whole fails and changes nothing.
    for (std::size_t n = 0; n < octets.size(); ++n) {
        SCOPED_TRACE(n);
        essaie(std::vector<unsigned char>(octets.begin(), octets.begin() + std::ptrdiff_t(n)), true);
    }
    // Any byte changed gives a state or a clean refusal, under the sanitizers.
    for (std::size_t i = 0; i < octets.size(); ++i)
        for (unsigned char valeur : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            // Writing the value already there would change nothing and only repeat the read of the
            // undamaged stream.
            if (octets[i] == valeur)
                continue;
            SCOPED_TRACE(std::to_string(i) + "=" + std::to_string(valeur));
            // Copied afresh each time, so a single byte is wrong per attempt and earlier changes
            // do not add up.
            std::vector<unsigned char> abime = octets;
            abime[i] = valeur;
            // A changed byte can still form a valid stream, for example with another offset in a
            // detection, so success is allowed here. What is required is that a refusal leaves the
            // state untouched.
            essaie(abime, false);
        }
}

} // namespace
