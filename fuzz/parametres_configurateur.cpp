// The parameter text the main program hands the configuration program, and the
// rule of the keys a settings file may bring: decoding never throws, what the
// encoder writes decodes back to the same entries, and no key outside
// "<account>/<safe path>" is ever accepted.

#include <cstdlib>

#include <QString>
#include <QStringList>

#include "fuzz/GraineFuzz.h"
#include "libappcore/connector/ParametresConfigurateur.h"

namespace {

void Verifie(bool condition)
{
    if (!condition)
        std::abort();
}

// The rule restated plainly, to hold the filter to it.
bool CleSure(QString const &compte, QString const &cle)
{
    if (compte.isEmpty() || compte.contains(QLatin1Char('/')) || compte == QLatin1String(".") ||
        compte == QLatin1String("..") || compte.contains(QLatin1Char('\\')))
        return false;
    if (!cle.startsWith(compte + QLatin1Char('/')))
        return false;
    QString const reste = cle.mid(compte.size() + 1);
    if (reste.isEmpty() || reste.size() > 1024 || reste.contains(QLatin1Char('\\')))
        return false;
    for (QString const &partie : reste.split(QLatin1Char('/')))
        if (partie.isEmpty() || partie == QLatin1String(".") || partie == QLatin1String(".."))
            return false;
    return true;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    auto ajoute = [&graines](QString const &t) {
        QByteArray const octets = t.toUtf8();
        graines.emplace_back(octets.constData(), static_cast<size_t>(octets.size()));
    };
    using namespace ParametresConfigurateur;
    ajoute(EncodeParametres({}));
    ajoute(EncodeParametres({{QVariant(QString()), QVariant(QStringLiteral("/run/user/1000/QuorvelConfig-1-1.ini")), 1},
                             {QVariant(QStringLiteral("S-1-22-1-1000")), QVariant(QStringLiteral("UserID")), 0}}));
    ajoute(EncodeParametres({{QVariant(QStringLiteral("é;:")), QVariant(QStringLiteral("a b")), 0}}));
    ajoute(QStringLiteral("S-1-22-1-1000") + QChar(u'\x01') + QStringLiteral("S-1-22-1-1000/Ling/AccesWikipedia"));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *octets, size_t taille)
{
    QString const texte = QString::fromUtf8(reinterpret_cast<char const *>(octets), static_cast<qsizetype>(taille));
    std::optional<std::vector<ParametreConfigurateur>> const decode = ParametresConfigurateur::DecodeParametres(texte);
    if (decode) {
        // What decodes is what the encoder writes: encoding it again gives
        // entries that decode to the same texts.
        QString const encore = ParametresConfigurateur::EncodeParametres(*decode);
        std::optional<std::vector<ParametreConfigurateur>> const relu = ParametresConfigurateur::DecodeParametres(encore);
        Verifie(relu.has_value() && relu->size() == decode->size());
        for (size_t i = 0; i < decode->size(); ++i) {
            Verifie((*relu)[i].nom.toString() == (*decode)[i].nom.toString());
            Verifie((*relu)[i].valeur.toString() == (*decode)[i].valeur.toString());
            Verifie((*relu)[i].genre == (*decode)[i].genre);
        }
    }
    // The key filter on an account and a key cut at the first byte 1.
    auto const [compte, cle] = fuzz::Coupe(std::string_view(reinterpret_cast<char const *>(octets), taille));
    QString const c = QString::fromUtf8(compte.data(), static_cast<qsizetype>(compte.size()));
    QString const k = QString::fromUtf8(cle.data(), static_cast<qsizetype>(cle.size()));
    Verifie(ParametresConfigurateur::CleReglageImposeAutorisee(c, k) == CleSure(c, k));
    return 0;
}
