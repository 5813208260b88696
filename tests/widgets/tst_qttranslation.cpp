#include "widgets/QtTranslation.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Qt's standard buttons speak Polish once Qt's translation is loaded; without the file they
// stay English and nothing fails.
class TestQtTranslation : public QObject {
    Q_OBJECT

    static QStringList buttonTexts()
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
        QStringList texts;
        for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
            texts << box.button(button)->text().remove(QLatin1Char('&'));
        return texts;
    }

private slots:
    void missingFileKeepsQtsTexts()
    {
        QTemporaryDir empty;
        QVERIFY(!LoadQtPolishTranslation(empty.path()));
        QCOMPARE(buttonTexts(), (QStringList{"Yes", "No", "OK", "Cancel"}));
    }

    void buttonsSpeakPolish()
    {
        QVERIFY(LoadQtPolishTranslation());
        QCOMPARE(buttonTexts(), (QStringList{"Tak", "Nie", "OK", "Anuluj"}));
    }
};

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
