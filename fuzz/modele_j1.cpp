// The J1 n-gram model's data file: opened on any bytes, then asked for the form
// numbers of words and the probabilities of n-grams taken from the input (its
// tail after the first byte 0x01, cut at blanks). A damaged file is refused at
// opening or answers within the mapping.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/models/EcrivainModeleJ1.h"
#include "libparlance/models/ModeleDeLangueJ1.h"

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    for (unsigned ordre : {1u, 2u, 3u}) {
        EcrivainModeleJ1 e(ordre);
        for (int i = 0; i < 3; ++i) {
            e.AjoutePhrase({u"le", u"chat", u"dort"});
            e.AjoutePhrase({u"le", u"chien", u"dort", u"bien"});
            e.AjoutePhrase({u"il", u"a", u"mangé"});
        }
        graines.push_back(e.Construis() + "\x01le chat dort\x01<S> il a mangé </s>");
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    auto const [fichier, requetes] = fuzz::Coupe(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    try {
        ModeleDeLangueJ1DonneesDisque disque(UniChemin(fuzz::FichierDeOctets(fichier)));
        ModeleDeLangueJ1 modele(disque, true, true, 3, 63, 0.4);
        std::vector<uint64_t> nb;
        std::string erreur;
        modele.Verifie(nb, erreur);
        CleNgram::Mots mots;
        QString const texte = QString::fromUtf8(requetes.data(), static_cast<qsizetype>(requetes.size()));
        for (QString const &m : texte.split(QChar(u' '), Qt::SkipEmptyParts))
            mots.Ajoute(nbk::ChaineN(UniChaine(m.toStdU16String())));
        for (uint64_t i = 0; i < mots.Taille(); ++i) {
            modele.FormeExisteDansML(mots[i]);
            for (uint64_t k = 1; k <= 4 && i + k <= mots.Taille(); ++k) {
                try {
                    CleNgram const cle(CleNgramTemp(mots, i, k));
                    uint64_t nbRepli = 0;
                    double const lp = modele.DonneLogProb(cle, &nbRepli);
                    if (std::isnan(lp))
                        std::abort();
                    modele.DonneFreq(cle);
                } catch (nbk::exceptions::IndexHorsBorne const &) {
                    // a record pointing outside the file: reported, not read
                }
            }
        }
        ModeleDeLangue::Cache cache;
        try {
            modele.DonneLogProbJointe(mots, cache, 3, true, nullptr, nullptr);
        } catch (nbk::exceptions::IndexHorsBorne const &) {
        }
    } catch (nbk::exceptions::TableNonValide const &) {
    } catch (nbk::exceptions::OuvertureEchouee const &) {
    } catch (nbk::exceptions::MemoireInsuffisante const &) {
    }
    return 0;
}
