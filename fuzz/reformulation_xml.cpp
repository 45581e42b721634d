// Arbitrary original and alternative texts (UTF-16 from the bytes, lone
// surrogates included, cut at the first 0x01 byte) through the engine's
// rephrasing differences, the proposals' four renderings and the escaping.
// Invariants: every rendering parses as XML (libxml2, no DTD, no network);
// views 0 and 1 read as the block's original and alternative texts, view 2 as
// the original without its added segments and view 3 as the alternative
// without its removed ones (and, when the differences turn the original into
// the alternative, each as the other text without the other kind); the
// differences name the texts' own segments; the escaped text of any input
// parses and reads as that text.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <libxml/parser.h>

#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "Quorvel/tests/detections/XMLReformulationEssai.h"
#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "fuzz/TexteFuzz.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/DiffReformulation.h"

namespace {

using essais_reformulation::LisXML;
using essais_reformulation::NormaliseTexte;
using essais_reformulation::TexteXML;

// The failed invariant's line goes to the log with the finding.
#define Verifie(condition)                                                                                             \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "reformulation_xml: invariant of line %d broken\n", __LINE__);                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

std::u16string Lis(UniChaine const &xml, char const *sansAttribut = nullptr)
{
    auto doc = LisXML(xml);
    Verifie(doc != nullptr);
    return TexteXML(doc.get(), sansAttribut);
}

void VerifieGroupe(GroupeDeDifferences const &g, std::u16string const &o, std::u16string const &r)
{
    Verifie(g.DonneVue(0).first.Texte() == o && g.DonneVue(2).first.Texte() == o);
    Verifie(g.DonneVue(1).first.Texte() == r && g.DonneVue(3).first.Texte() == r);
    std::u16string const statistique =
        g.texteStatistique.EstVide()
            ? std::u16string()
            : Lis(UniChaine(u"<infobulle><ligne>" + g.texteStatistique.Texte() + u"</ligne></infobulle>"));
    std::u16string const no = NormaliseTexte(o) + statistique;
    std::u16string const nr = NormaliseTexte(r) + statistique;
    Verifie(Lis(g.DonneVue(0).second) == no);
    Verifie(Lis(g.DonneVue(1).second) == nr);
    // View 2 is over the original, view 3 over the alternative: each reads
    // as its own text without the segments of the other.
    Verifie(Lis(g.DonneVue(2).second, "ajout") == no);
    Verifie(Lis(g.DonneVue(3).second, "suppression") == nr);
    // The engine reports changes of words, not of the blanks between them:
    // only when the differences turn the original into the alternative do
    // views 2 and 3 also read as the other text.
    std::u16string applique;
    std::size_t apres = 0;
    for (DifferenceReformulation const &d : g.differences) {
        applique += o.substr(apres, static_cast<std::size_t>(d.positionOriginale) - apres);
        applique += d.texteAlternatif.Texte();
        apres = static_cast<std::size_t>(d.positionOriginale + d.texteCourant.Longueur());
    }
    applique += o.substr(std::min(apres, o.size()));
    if (applique == r) {
        Verifie(Lis(g.DonneVue(2).second, "suppression") == nr);
        Verifie(Lis(g.DonneVue(3).second, "ajout") == no);
    }
    for (DifferenceReformulation const &d : g.differences) {
        Verifie(d.positionOriginale >= 0 && d.positionProposee >= 0);
        Verifie(o.compare(static_cast<std::size_t>(d.positionOriginale),
                          static_cast<std::size_t>(d.texteCourant.Longueur()), d.texteCourant.Texte()) == 0);
        Verifie(r.compare(static_cast<std::size_t>(d.positionProposee),
                          static_cast<std::size_t>(d.texteAlternatif.Longueur()), d.texteAlternatif.Texte()) == 0);
    }
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    struct Paire {
        char16_t const *original;
        char16_t const *alternative;
    };
    static constexpr Paire kPaires[] = {
        {u"Le chat dort sur le tapis. Il dit oui.", u"Le chat sommeille sur le tapis. Il répond oui."},
        {u"The cat sleeps on the mat.", u"The cat naps on the mat, quietly."},
        {u"Voici <b>un</b> & \"deux\".\r\nFin.", u"Voilà <i>un</i> & 'deux'.\r\nFin !"},
        {u"Le très gros chat dort.", u"Le chat dort."},
    };
    Graines graines;
    for (Paire const &p : kPaires)
        graines.push_back(OctetsUtf16(p.original) + '\x01' + OctetsUtf16(p.alternative));
    for (char16_t const *texte : kTextesGraines)
        graines.push_back(OctetsUtf16(texte) + '\x01' + OctetsUtf16(texte).substr(0, 40));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    auto const [a, b] = fuzz::Coupe(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    std::u16string const original = fuzz::Utf16(a);
    std::u16string const alternative = fuzz::Utf16(b);

    // The escaped text of anything reads back as that text.
    UniChaine echappe{std::u16string_view(original)};
    EchappeXML(echappe, {});
    Verifie(Lis(UniChaine(u"<infobulle><ligne>" + echappe.Texte() + u"</ligne></infobulle>")) ==
            NormaliseTexte(original));

    bool const raccourcissement = taille % 2 == 1;
    eTypeReformulation const type = raccourcissement ? eTypeReformulationRaccourcissement : eTypeReformulationReecriture;
    std::vector<DiffReformulation::ReformulationsParBloc> const blocs = DiffReformulation::RegroupeParBloc(
        fuzz::ContexteLexique(), nbk::ChaineN(original), type, {nbk::ChaineN(alternative)});
    for (auto const &bloc : blocs) {
        Verifie(bloc.intervalle.debut >= 0 && bloc.intervalle.debut <= bloc.intervalle.fin &&
                bloc.intervalle.fin <= static_cast<int32_t>(original.size()));
        std::u16string const o = original.substr(static_cast<std::size_t>(bloc.intervalle.debut),
                                                 static_cast<std::size_t>(bloc.intervalle.Longueur()));
        for (auto const &r : bloc.reformulations) {
            if (!r || r->differences.empty())
                continue;
            auto const g = CreeGroupeDeDifferences(UniChaine(std::u16string_view(o)), *r, 0, raccourcissement);
            Verifie(g != nullptr);
            VerifieGroupe(*g, o, std::u16string(r->reformulation.Prete()));
        }
    }
    return 0;
}
