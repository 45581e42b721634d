// The dictionary summaries file: any bytes opened as a summaries file, then
// every look-up of the words it keys (and a few it does not), with and
// without filtering. A file the reader refuses raises from the constructor
// only; a look-up never raises and never reads outside the mapping.

#include <cstdint>
#include <string>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/phonetics/ResumesDicosGestionnaire.h"

namespace {

class Gestionnaire : public ResumesDicos::ResumesDicosGestionnaire {
public:
    using ResumesDicosGestionnaire::ResumesDicosGestionnaire;

protected:
    bool _AccepteResume(ContextePerso const &, ResumesDicos::Resume const &r) const override
    {
        return static_cast<int>(r.type) != 9;
    }
};

ResumesDicos::eTypeDictionnaire Type(int t)
{
    return static_cast<ResumesDicos::eTypeDictionnaire>(t);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    auto ecris = [&](resumesdicos::EcrivainResumesDicos &e) {
        nbk::TamponMemoire t;
        e.Ecris(t);
        t.PositionneAuDebut();
        graines.emplace_back(reinterpret_cast<char const *>(t.DonneAdresse()), t.Taille());
    };
    resumesdicos::EcrivainResumesDicos a;
    a.Ajoute(3, {ResumesDicos::Resume(Type(5), 12, 4, nbk::ChaineN(u"<b>4</b> combinaisons")),
                 ResumesDicos::Resume(Type(14), 4, 2, nbk::ChaineN(u"vers, verre")),
                 ResumesDicos::Resume(Type(2), 0x3C, 2, nbk::ChaineN(u"<b>2</b> locutions"))});
    a.Ajoute(70000, {ResumesDicos::Resume(Type(3), 8, 1, nbk::ChaineN(u"&eacute;lev&eacute;"))});
    a.Ajoute(70001, nbk::ListeT<ResumesDicos::Resume>());
    ecris(a);
    resumesdicos::EcrivainResumesDicos vide;
    ecris(vide);
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    UniChaine const chemin =
        fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    std::unique_ptr<Gestionnaire> g;
    try {
        g = std::make_unique<Gestionnaire>(UniChemin(chemin));
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    // The keys the file holds, read back through a table of its own.
    std::vector<uint64_t> mots{0, 1, 3, 70000, 0xFFFFFFFFu};
    {
        nbk::TamponMemoire flux(const_cast<char *>(reinterpret_cast<char const *>(donnees)), taille, false);
        nbk::DonneesClefsEntierTriesSurDisque table;
        try {
            table.Ouvre(flux, 0);
            for (uint64_t i = 0; i < table.DonneNombre() && i < 64; ++i)
                mots.push_back(table.Cle(i));
        } catch (nbk::exceptions::Exception const &) {
        }
    }
    fixture::ContextePersoFake &contexte = fuzz::Contexte();
    for (uint64_t mot : mots) {
        nbk::ListeT<ResumesDicos::Resume> l;
        for (bool force : {false, true}) {
            g->DonneResumesPourNoMot(contexte, mot, &l, force);
            for (ResumesDicos::Resume &r : l) {
                (void)r.InfoChaine();
                r.DecodeEntitesHTML();
            }
        }
        g->DonneResumesPourNoMot(contexte, mot, nullptr, false);
        for (int type : {2, 5, 14})
            g->DonneResumePourNoMot(contexte, mot, Type(type), false, 0x10);
    }
    return 0;
}
