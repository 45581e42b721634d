#include "setupkit/actions/ParametresInstallateur.h"

#include <QStringList>

namespace setupkit {

namespace {

QString DrapeauParametre(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString EchappeChamp(QString const &texte)
{
    QString sortie;
    sortie.reserve(texte.size());
    for (QChar const c : texte) {
        if (c == u'%')
            sortie += QStringLiteral("%25");
        else if (c == u';')
            sortie += QStringLiteral("%3B");
        else
            sortie += c;
    }
    return sortie;
}

QString DecodeChamp(QString const &champ)
{
    if (!champ.contains(u'%'))
        return champ;
    QString sortie;
    sortie.reserve(champ.size());
    for (qsizetype i = 0; i < champ.size(); ++i) {
        if (champ[i] != u'%') {
            sortie += champ[i];
            continue;
        }
        QString const code = champ.mid(i + 1, 2).toUpper();
        if (code == QLatin1String("25"))
            sortie += u'%';
        else if (code == QLatin1String("3B"))
            sortie += u';';
        else
            return champ; // not our escape: the field as it was written
        i += 2;
    }
    return sortie;
}

QString EcrisParametres(VariablesInstallateur const &v)
{
    QStringList const champs{DrapeauParametre(v.INS),        DrapeauParametre(v.MAJ),        DrapeauParametre(v.DES),
                             DrapeauParametre(v.SIL),        EchappeChamp(v.INSDIR), EchappeChamp(v.TMPDIR),
                             DrapeauParametre(v.SEQ),        EchappeChamp(v.ProductVersion),
                             DrapeauParametre(v.PtAdm),      DrapeauParametre(v.EstReinstallAll)};
    QString texte;
    for (QString const &c : champs)
        texte += c + u';';
    return texte;
}

void LisParametres(QString const &texte, VariablesInstallateur &v)
{
    QStringList const champs = texte.split(u';', Qt::KeepEmptyParts);
    auto champ = [&](qsizetype i) { return i < champs.size() ? champs[i] : QString(); };
    auto drapeau = [&](qsizetype i) { return champ(i) == QLatin1String("1"); };
    v.INS = drapeau(0);
    v.MAJ = drapeau(1);
    v.DES = drapeau(2);
    v.SIL = drapeau(3);
    v.INSDIR = DecodeChamp(champ(4));
    v.TMPDIR = DecodeChamp(champ(5));
    v.SEQ = drapeau(6);
    v.ProductVersion = DecodeChamp(champ(7));
    v.PtAdm = drapeau(8);
    v.EstReinstallAll = drapeau(9);
}

} // namespace setupkit
