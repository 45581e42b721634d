// End to end: a French sentence holding an e-mail address, a date, a time, a
// telephone number and a URL goes through the whole lexical analysis with the
// fixture French module, whose structure detects special forms with the standard
// detector; each comes out as a special form at its place, with its category.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/forms/DetecteurDeFormes.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/text/AnalyseLexicale.h"

namespace {

using nbk::ChaineN;

struct FormeAttendue {
    std::u16string texte;
    unsigned short debut;
    int categ;
    bool operator==(FormeAttendue const &) const = default;
};

std::ostream &operator<<(std::ostream &o, FormeAttendue const &f)
{
    return o << ChaineN(f.texte).PreteUTF8().get() << " @" << f.debut << " (" << f.categ << ")";
}

TEST(FormesNumeriquesBoutEnBout, DateTimeTelephoneAddressAndURL)
{
    ::testing::NiceMock<fixture::ContextePersoLexique> perso;
    fixture::ModuleFixtureFR().PrendsContextePerso(perso);
    auto *dico = dynamic_cast<fixture::RechercheDicoFixture *>(
        perso.gestionnaire.ProxyRechercheDicoIdent(rdico::kIdentDicoQuorvelFR));
    ASSERT_NE(dico, nullptr);

    std::u16string const phrase = u"\u00C9crivez \u00E0 marie.dupont@exemple.fr avant le 12/05/2024 \u00E0 9 h 30, "
                                  u"appelez le 01 23 45 67 89 ou voyez https://www.exemple.fr/tarifs.";
    auto at = [&](std::u16string const &morceau) {
        return static_cast<unsigned short>(phrase.find(morceau));
    };
    std::vector<FormeAttendue> const attendues{
        {u"marie.dupont@exemple.fr", at(u"marie"), kCategFSCourriel},
        {u"12/05/2024", at(u"12/05"), kCategFSDate},
        {u"9 h 30", at(u"9 h"), kCategFSHeure},
        {u"01 23 45 67 89", at(u"01 23"), kCategFSTelephone},
        {u"https://www.exemple.fr/tarifs", at(u"https"), kCategFSURL},
    };

    lex::ResultatsAnalyse resultats;
    lex::AnalyseLexicale const analyse(perso, dico, dico, ChaineN(phrase), lex::TableOptions(), eLangue::Francais,
                                       resultats);
    std::vector<FormeAttendue> trouvees;
    for (std::size_t i = 0; i < resultats.Taille(); ++i) {
        auto const &f = dynamic_cast<fixture::FormeDicoFixture const &>(*resultats[i]);
        trouvees.push_back({std::u16string(f.DonneChaine().Prete()), f.DonneDebut(), f.CategFormeSpeciale()});
        EXPECT_EQ(f.DonneFin(), f.DonneDebut() + f.DonneChaine().Longueur());
    }
    EXPECT_EQ(trouvees, attendues);
}

} // namespace
