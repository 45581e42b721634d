#pragma once

// Qt's complaints about style sheets (its messages that speak of a style or
// of parsing), caught while the object lives: the style-sheet tests of every
// program check that their sheets apply without one.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CapteurStyleQt {
public:
    CapteurStyleQt()
    {
        Messages().clear();
        mAncien = qInstallMessageHandler(&CapteurStyleQt::Recois);
    }
    ~CapteurStyleQt() { qInstallMessageHandler(mAncien); }
    CapteurStyleQt(CapteurStyleQt const &) = delete;
    CapteurStyleQt &operator=(CapteurStyleQt const &) = delete;
    static QStringList &Messages()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void Recois(QtMsgType, QMessageLogContext const &, QString const &message)
    {
        if (message.contains(QStringLiteral("style"), Qt::CaseInsensitive) ||
            message.contains(QStringLiteral("parse"), Qt::CaseInsensitive))
            Messages().append(message);
    }
    QtMessageHandler mAncien;
};
