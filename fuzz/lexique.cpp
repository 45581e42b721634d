// The language modules' lexicon file: opened on any bytes, checked whole, then
// looked up by form (exact and loosened), by lemma, by form number and by
// dictionary entry (its number, its forms, its verb properties).

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/FormesTSV.h"
#include "modules/common/lexique/Lexique.h"

// Writes small French and English lexicons with the project's own writer to serve as seeds, then
// opens each input as such a file and runs a fixed series of look-ups over it. Results are not
// compared: what counts is that nothing crashes and that no exception other than the library's own
// escapes. An input the constructor refuses ends there, while one that opens goes through the
// look-ups even when the whole-file check fails.
fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    struct Source {
        char const *langue;
        char const *tsv;
    };
    for (Source const s : {Source{"fr", "chevaux\tcheval\tnom\tm pl\t*\ncheval\tcheval\tnom\tm sg\t*\n"
                                        "est\têtre\taux\tipre 3 sg\t*\nest\test\tnom\tm sg\t*\n"
                                        "être\têtre\tnom\tm sg\t*\nêtre\têtre\taux\tinf\t*\n"
                                        "été\têtre\taux\tppa m sg\t*\nl'\tle\tdet\tm sg\t*\n"
                                        "Paris\tParis\tnompr\t\t*\npeut-être\tpeut-être\tadv\t\t*\n"},
                           Source{"en", "color\tcolor\tnom\tsg\tus\ncolour\tcolour\tnom\tsg\tgb\n"
                                        "is\tbe\taux\tipre 3 sg\t*\nbigger\tbig\tadj\tcmp\t*\n"}}) {
        lexique::EcrivainLexique ecrivain(s.langue);
        for (auto &e : lexique::LisTexteFormes(s.tsv, "graine.tsv"))
            ecrivain.Ajoute(std::move(e));
        // The class is simply the form's length in UTF-16 units, so "cheval" gets 6.
        ecrivain.MetsClasseFrequence([](std::u16string_view f) -> uint8_t { return uint8_t(f.size()); });
        ecrivain.AjouteProprietesVerbe(u"être", 0x0C09);
        nbk::TamponMemoire t = ecrivain.Construis();
        graines.emplace_back(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string copie(reinterpret_cast<char const *>(donnees), taille);
    // Declared before lex, so that lex is destroyed first and does not outlive the buffer whose
    // address it was given.
    nbk::TamponMemoire flux(copie.data(), copie.size(), false);
    std::unique_ptr<lexique::Lexique> lex;
    try {
        lex = std::make_unique<lexique::Lexique>(&flux);
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    // Each look-up on its own: damage met by one must not stop the others.
    auto essaie = [](auto &&f) {
        try {
            f();
        } catch (nbk::exceptions::Exception const &) {
        }
    };
    essaie([&] { lex->Verifie(); });
    std::vector<lexique::Lexique::Lecture> lectures;
    for (char16_t const *mot : {u"cheval", u"est", u"Est", u"ete", u"color", u"l'", u"paris", u""}) {
        nbk::ChaineN const m{std::u16string_view(mot)};
        // Zero asks for the exact form; the mask ignores case and accents, so that "ete" can reach
        // "été" in the French seed.
        for (uint32_t malgray : {0u, uint32_t(nbk::ChaineN::kMalgrayCasse | nbk::ChaineN::kMalgrayAccent)}) {
            essaie([&] { lex->Lectures(m, lectures, malgray); });
            essaie([&] { lex->Existe(m, malgray); });
        }
        essaie([&] { lex->Formes(m, 0, lectures); });
        essaie([&] { lex->Formes(m, lexique::traits::kPluriel, lectures, lexique::Categorie::Nom); });
    }
    uint32_t const n = lex->NbFormes();
    // The inclusive bound also tries the number equal to the count: with 3 forms, 0 to 3. The cap
    // of 64 keeps the run short when a damaged file announces a huge count.
    for (uint32_t no = 0; no <= n && no < 64; ++no)
        essaie([&] { lex->LecturesDeForme(no, nbk::ChaineN(std::u16string_view(u"x")), lectures); });
    // The largest 32-bit number, which the capped loop cannot reach, exercises index arithmetic
    // that could wrap around.
    essaie([&] { lex->LecturesDeForme(0xFFFFFFFFu, nbk::ChaineN(std::u16string_view(u"x")), lectures); });
    uint32_t const entrees = lex->NbEntrees();
    // Goes one further than the loop over forms: with 4 entries it tries 0 to 5.
    for (uint32_t no = 0; no <= entrees + 1 && no < 64; ++no) {
        essaie([&] { (void)lex->EntreePourNo(no); });
        essaie([&] { lex->FormesEntree(no, 0, lectures); });
        essaie([&] { (void)lex->NoEntree(no, lexique::Categorie::Verbe); });
    }
    essaie([&] { (void)lex->EntreePourNo(0xFFFFFFFFu); });
    return 0;
}
