// The prism panels' internal links: the fuzzer's bytes are a link
// "qorvstatistiques:?..." read against a panel class with bool, int and other
// parameters. The choice never names a method outside the panel classes' own
// (nothing of QObject, QWidget or the panel base), never a signal, never one
// whose name differs from the action, and never fills other arguments than
// the chosen slot's.

#include <QMetaMethod>
#include <QString>

#include <string>

#include "Quorvel/prism-panels/PanneauParent.h"
#include "fuzz/GraineFuzz.h"

class PanneauFuzz : public PanneauParent {
    Q_OBJECT

public slots:
    void Bascule(bool actif) { (void)actif; }
    void Niveau(int niveau) { (void)niveau; }
    void Deux(int a, bool b) { (void)a, (void)b; }
    void Texte(QString const &texte) { (void)texte; }
    void SansParametre() {}
    void Surcharge(int n) { (void)n; }
    void Surcharge(bool n) { (void)n; }

signals:
    void Change(int valeur);
};

namespace {

void Verifie(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {"qorvstatistiques:?action=Niveau&niveau=3", "qorvstatistiques:?action=Deux&a=1&b=true",
            "qorvstatistiques:?action=deleteLater", "qorvstatistiques:?action=%42ascule&actif=0",
            "qorvstatistiques:?action="};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    QString const lien = QString::fromUtf8(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));
    PanneauParent::Paires const paires = PanneauParent::LisPairesLien(lien);
    Verifie(paires.size() <= 11);
    QVariantList arguments;
    QMetaObject const &classe = PanneauFuzz::staticMetaObject;
    int const indice = PanneauParent::ChoisisSlotLien(classe, paires, arguments);
    if (indice < 0) {
        Verifie(arguments.isEmpty());
        return 0;
    }
    Verifie(indice >= PanneauParent::staticMetaObject.methodCount() && indice < classe.methodCount());
    QMetaMethod const methode = classe.method(indice);
    Verifie(methode.methodType() == QMetaMethod::Slot);
    Verifie(arguments.size() == methode.parameterCount());
    QString action;
    for (auto const &[nom, valeur] : paires)
        if (nom == QLatin1String("action")) {
            action = valeur;
            break;
        }
    Verifie(QString::fromLatin1(methode.name()) == action);
    for (int p = 0; p < methode.parameterCount(); ++p)
        Verifie(methode.parameterType(p) == QMetaType::Bool || methode.parameterType(p) == QMetaType::Int);
    return 0;
}

#include "liens_statistiques.moc"
