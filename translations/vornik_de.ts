<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>About</name>
    <message>
        <source>Если вы нашли ошибку в программе или у вас есть идеи по ее развитию сообщите мне на: %1</source>
        <translation>Fehler gefunden oder Ideen für Vornik? Schreiben Sie mir: %1</translation>
    </message>
    <message>
        <source>About Vornik</source>
        <translation>Über Vornik</translation>
    </message>
    <message>
        <source>Vornik Version 1.03</source>
        <translation>Vornik Version 1.03</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AmountBox</name>
    <message>
        <source>Damage or Heal - %1</source>
        <translation>Schaden oder Heilung - %1</translation>
    </message>
    <message>
        <source>&amp;Damage (a negative number heals):</source>
        <translation>&amp;Schaden (eine negative Zahl heilt):</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
</context>
<context>
    <name>BattleFile</name>
    <message>
        <source>Cannot open &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht gespeichert werden: %2.</translation>
    </message>
</context>
<context>
    <name>BattleList</name>
    <message>
        <source>initiative </source>
        <translation>Initiative </translation>
    </message>
    <message>
        <source>damage %1 of %2</source>
        <translation>Schaden %1 von %2</translation>
    </message>
    <message>
        <source>damage %1</source>
        <translation>Schaden %1</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>wartet</translation>
    </message>
    <message>
        <source>no conditions</source>
        <translation>keine Zustände</translation>
    </message>
    <message>
        <source>hidden from the players</source>
        <translation>vor den Spielern verborgen</translation>
    </message>
    <message>
        <source>shown to the players</source>
        <translation>für die Spieler sichtbar</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Damage</source>
        <translation>Schaden</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>Zustände</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Vornik - Battle List</source>
        <translation>Vornik - Kampfliste</translation>
    </message>
    <message>
        <source>+ / - damage  ·  D or a digit: damage by an amount, - heals  ·  Enter properties  ·  C conditions  ·  H hide or show  ·  Delete remove  ·  P portrait  ·  R reroll d20  ·  G group, Shift+G ungroup  ·  Shift or Ctrl with the arrows, Ctrl+Space, Ctrl+A: several units  ·  Space next step  ·  Ctrl+N new battle  ·  Ctrl+Z undo  ·  Ctrl+L board</source>
        <translation>+ / - Schaden  ·  D oder eine Ziffer: Schaden um einen Betrag, - heilt  ·  Eingabe Eigenschaften  ·  C Zustände  ·  H verbergen oder zeigen  ·  Entf entfernen  ·  P Porträt  ·  R W20 neu würfeln  ·  G gruppieren, Umschalt+G Gruppe auflösen  ·  Umschalt oder Strg mit den Pfeilen, Strg+Leertaste, Strg+A: mehrere Einheiten  ·  Leertaste nächster Schritt  ·  Strg+N neuer Kampf  ·  Strg+Z rückgängig  ·  Strg+L Spielbrett</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>%1 units selected.</source>
        <translation>%1 Einheiten ausgewählt.</translation>
    </message>
    <message>
        <source>&amp;Battle</source>
        <translation>&amp;Kampf</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Select two or more units to group them.</source>
        <translation>Wählen Sie zwei oder mehr Einheiten aus, um sie zu gruppieren.</translation>
    </message>
    <message>
        <source>%1 units</source>
        <translation>%1 Einheiten</translation>
    </message>
    <message>
        <source>1 unit</source>
        <translation>1 Einheit</translation>
    </message>
    <message>
        <source>Round %1. %2</source>
        <translation>Runde %1. %2</translation>
    </message>
    <message>
        <source> Ended: %1.</source>
        <translation> Beendet: %1.</translation>
    </message>
    <message>
        <source> No longer counted: %1.</source>
        <translation> Nicht mehr gezählt: %1.</translation>
    </message>
    <message>
        <source> %1 selected.</source>
        <translation> %1 ausgewählt.</translation>
    </message>
</context>
<context>
    <name>ChangeSentence</name>
    <message>
        <source>%1, damage %2 of %3</source>
        <translation>%1, Schaden %2 von %3</translation>
    </message>
    <message>
        <source>%1, damage %2</source>
        <translation>%1, Schaden %2</translation>
    </message>
    <message>
        <source>, dead</source>
        <translation>, tot</translation>
    </message>
    <message>
        <source>%1 hidden from the players.</source>
        <translation>%1 vor den Spielern verborgen.</translation>
    </message>
    <message>
        <source>%1 shown to the players.</source>
        <translation>%1 den Spielern gezeigt.</translation>
    </message>
    <message>
        <source>%1 is now %2.</source>
        <translation>%1 heißt jetzt %2.</translation>
    </message>
    <message>
        <source>%1 has a new portrait.</source>
        <translation>%1 hat ein neues Porträt.</translation>
    </message>
    <message>
        <source>%1 has no portrait.</source>
        <translation>%1 hat kein Porträt.</translation>
    </message>
    <message>
        <source>Grouped: %1.</source>
        <translation>Gruppiert: %1.</translation>
    </message>
    <message>
        <source>%1 units grouped.</source>
        <translation>%1 Einheiten gruppiert.</translation>
    </message>
    <message>
        <source>Ungrouped: %1.</source>
        <translation>Gruppe aufgelöst: %1.</translation>
    </message>
    <message>
        <source>%1 units ungrouped.</source>
        <translation>%1 Einheiten aus der Gruppe gelöst.</translation>
    </message>
    <message>
        <source>Numbered units of one name roll once as a group.</source>
        <translation>Nummerierte Einheiten eines Namens würfeln einmal als Gruppe.</translation>
    </message>
    <message>
        <source>New units roll alone.</source>
        <translation>Neue Einheiten würfeln einzeln.</translation>
    </message>
    <message>
        <source>Round %1.</source>
        <translation>Runde %1.</translation>
    </message>
    <message>
        <source>Ended: </source>
        <translation>Beendet: </translation>
    </message>
    <message>
        <source>%1 changes.</source>
        <translation>%1 Änderungen.</translation>
    </message>
    <message>
        <source>%1, initiative %2, place %3 of %4.</source>
        <translation>%1, Initiative %2, Platz %3 von %4.</translation>
    </message>
    <message>
        <source>New order: %1 first.</source>
        <translation>Neue Reihenfolge: %1 zuerst.</translation>
    </message>
    <message>
        <source>%1 units added.</source>
        <translation>%1 Einheiten hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 added, initiative %2.</source>
        <translation>%1 hinzugefügt, Initiative %2.</translation>
    </message>
    <message>
        <source>%1 units removed.</source>
        <translation>%1 Einheiten entfernt.</translation>
    </message>
    <message>
        <source>%1 removed.</source>
        <translation>%1 entfernt.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Damage +1</source>
        <translation>Schaden +1</translation>
    </message>
    <message>
        <source>Damage -1</source>
        <translation>Schaden -1</translation>
    </message>
    <message>
        <source>Damage or Heal by Amount...</source>
        <translation>Schaden oder Heilung um Betrag...</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>Conditions...</source>
        <translation>Zustände...</translation>
    </message>
    <message>
        <source>Hide or Show to the Players</source>
        <translation>Vor den Spielern verbergen oder zeigen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Portrait...</source>
        <translation>Porträt...</translation>
    </message>
    <message>
        <source>Detach Portrait</source>
        <translation>Porträt lösen</translation>
    </message>
    <message>
        <source>Reroll d20</source>
        <translation>W20 neu würfeln</translation>
    </message>
    <message>
        <source>Group Initiative</source>
        <translation>Initiative gruppieren</translation>
    </message>
    <message>
        <source>Ungroup Initiative</source>
        <translation>Initiativegruppe auflösen</translation>
    </message>
    <message>
        <source>Roll once per group of the same name</source>
        <translation>Einmal pro Gruppe gleichen Namens würfeln</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>Player View</source>
        <translation>Spieleransicht</translation>
    </message>
    <message>
        <source>Battle List</source>
        <translation>Kampfliste</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Add Units from File...</source>
        <translation>Einheiten aus Datei hinzufügen...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Nächster Schritt</translation>
    </message>
    <message>
        <source>New Battle</source>
        <translation>Neuer Kampf</translation>
    </message>
    <message>
        <source>Portrait for New Units...</source>
        <translation>Porträt für neue Einheiten...</translation>
    </message>
    <message>
        <source>&amp;About Vornik...</source>
        <translation>Ü&amp;ber Vornik...</translation>
    </message>
</context>
<context>
    <name>ConditionsEditor</name>
    <message>
        <source>Conditions</source>
        <translation>Zustände</translation>
    </message>
    <message>
        <source>until removed</source>
        <translation>bis entfernt</translation>
    </message>
    <message>
        <source>end of turn</source>
        <translation>Ende des Zugs</translation>
    </message>
    <message>
        <source>start of turn</source>
        <translation>Beginn des Zugs</translation>
    </message>
    <message>
        <source>&amp;Secret: hidden from the players</source>
        <translation>&amp;Geheim: vor den Spielern verborgen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>Puts the row in place of the selected condition</source>
        <translation>Ersetzt den ausgewählten Zustand durch die Zeile</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>R&amp;ounds:</source>
        <translation>R&amp;unden:</translation>
    </message>
    <message>
        <source>Counted at the &amp;timing:</source>
        <translation>Gezählt zu&amp;m Zeitpunkt:</translation>
    </message>
    <message>
        <source>Of the t&amp;urn of:</source>
        <translation>Im &amp;Zug von:</translation>
    </message>
    <message>
        <source>&amp;Conditions:</source>
        <translation>&amp;Zustände:</translation>
    </message>
    <message>
        <source>Conditions - %1</source>
        <translation>Zustände - %1</translation>
    </message>
    <message>
        <source>Conditions - %1 units</source>
        <translation>Zustände - %1 Einheiten</translation>
    </message>
    <message>
        <source>each unit&apos;s own</source>
        <translation>jeder Einheit selbst</translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1: </translation>
    </message>
    <message>
        <source> (start of %1&apos;s turn)</source>
        <translation> (Beginn des Zugs von %1)</translation>
    </message>
    <message>
        <source> (end of %1&apos;s turn)</source>
        <translation> (Ende des Zugs von %1)</translation>
    </message>
    <message>
        <source>, secret</source>
        <translation>, geheim</translation>
    </message>
    <message>
        <source>Enter in Rounds changes %1 on %2; Add gives it as a new condition.</source>
        <translation>Eingabe in Runden ändert %1 bei %2; Hinzufügen vergibt ihn als neuen Zustand.</translation>
    </message>
    <message>
        <source>Enter in Rounds changes %1; Add gives it as a new condition.</source>
        <translation>Eingabe in Runden ändert %1; Hinzufügen vergibt ihn als neuen Zustand.</translation>
    </message>
    <message>
        <source>Enter in Rounds gives the condition to all %1 units.</source>
        <translation>Eingabe in Runden gibt allen %1 Einheiten den Zustand.</translation>
    </message>
    <message>
        <source>Enter in Rounds adds the condition.</source>
        <translation>Eingabe in Runden fügt den Zustand hinzu.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Vornik</source>
        <translation>Vornik</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>PC   </source>
        <translation>SC   </translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>New Battle</source>
        <translation>Neuer Kampf</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>Iniciative:</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Initiative:</source>
        <translation>Initiative:</translation>
    </message>
    <message>
        <source>Portrait for new units</source>
        <translation>Porträt für neue Einheiten</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>add d20 to inic</source>
        <translation>+W20 auf Ini</translation>
    </message>
    <message>
        <source>Add a d20 roll to the initiative</source>
        <translation>Einen W20-Wurf zur Initiative addieren</translation>
    </message>
    <message>
        <source>Board rows</source>
        <translation>Zeilen des Spielbretts</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Vornik cannot keep the battle list&apos;s size and place: %1.</source>
        <translation>Vornik kann Größe und Position der Kampfliste nicht speichern: %1.</translation>
    </message>
    <message>
        <source>Vornik cannot give the condition for &quot;%1&quot; rounds: the rounds are a whole number from 0 to %2, and 0 lasts until the condition is removed.</source>
        <translation>Vornik kann den Zustand nicht für „%1“ Runden vergeben: Die Runden sind eine ganze Zahl von 0 bis %2, und 0 gilt, bis der Zustand entfernt wird.</translation>
    </message>
    <message>
        <source>Vornik cannot use &quot;%1&quot; as a portrait: it is not a picture that Vornik can read.</source>
        <translation>Vornik kann „%1“ nicht als Porträt verwenden: Es ist kein Bild, das Vornik lesen kann.</translation>
    </message>
    <message>
        <source>Remove %1 units?</source>
        <translation>%1 Einheiten entfernen?</translation>
    </message>
    <message>
        <source>%1 unit from &quot;%2&quot; was left out: a battle holds at most %3 units.</source>
        <translation>%1 Einheit aus „%2“ wurde ausgelassen: Ein Kampf fasst höchstens %3 Einheiten.</translation>
    </message>
    <message>
        <source>%1 units from &quot;%2&quot; were left out: a battle holds at most %3 units.</source>
        <translation>%1 Einheiten aus „%2“ wurden ausgelassen: Ein Kampf fasst höchstens %3 Einheiten.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened. Overwrite it?</source>
        <translation>%1 wurde seit dem Öffnen von einem anderen Programm geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no units to add.</source>
        <translation>„%1“ enthält keine Einheiten zum Hinzufügen.</translation>
    </message>
    <message>
        <source>Save the restored battle?</source>
        <translation>Den wiederhergestellten Kampf speichern?</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
</context>
<context>
    <name>PlayerView</name>
    <message>
        <source>Vornik - Player View</source>
        <translation>Vornik - Spieleransicht</translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation>Runde %1</translation>
    </message>
    <message>
        <source>1 condition not shown: the cards are too small</source>
        <translation>1 Zustand nicht angezeigt: Die Karten sind zu klein</translation>
    </message>
    <message>
        <source>%1 conditions not shown: the cards are too small</source>
        <translation>%1 Zustände nicht angezeigt: Die Karten sind zu klein</translation>
    </message>
</context>
<context>
    <name>Properties</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Amount to add to or subtract from the damage</source>
        <translation>Betrag, der zum Schaden addiert oder davon abgezogen wird</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>d20</source>
        <translation>W20</translation>
    </message>
    <message>
        <source>Damage</source>
        <translation>Schaden</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>add</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>Add the amount to the damage</source>
        <translation>Den Betrag zum Schaden addieren</translation>
    </message>
    <message>
        <source>sub</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>Subtract the amount from the damage</source>
        <translation>Den Betrag vom Schaden abziehen</translation>
    </message>
    <message>
        <source>load new image</source>
        <translation>Neues Bild</translation>
    </message>
    <message>
        <source>detach</source>
        <translation>lösen</translation>
    </message>
    <message>
        <source>Detach the portrait</source>
        <translation>Das Porträt lösen</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Erg.</translation>
    </message>
    <message>
        <source>Reroll d20</source>
        <translation>W20 neu</translation>
    </message>
    <message>
        <source>Num by Iniciative:</source>
        <translation>Platz (Ini.):</translation>
    </message>
    <message>
        <source>Place in the initiative order:</source>
        <translation>Platz in der Initiativereihenfolge:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Porträt</translation>
    </message>
    <message>
        <source> Iniciative </source>
        <translation> Initiative </translation>
    </message>
    <message>
        <source>Initiative</source>
        <translation>Initiative</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source> Damage </source>
        <translation> Schaden </translation>
    </message>
    <message>
        <source>Damage:</source>
        <translation>Schad.:</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Place in the initiative order</source>
        <translation>Platz in der Initiativereihenfolge</translation>
    </message>
    <message>
        <source>add/sub:</source>
        <translation>Betrag:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Betrag:</translation>
    </message>
</context>
<context>
    <name>UnitSentence</name>
    <message>
        <source>, group %1</source>
        <translation>, Gruppe %1</translation>
    </message>
    <message>
        <source>acting now</source>
        <translation>ist am Zug</translation>
    </message>
    <message>
        <source>next</source>
        <translation>als Nächstes</translation>
    </message>
    <message>
        <source>dead</source>
        <translation>tot</translation>
    </message>
    <message>
        <source> (secret)</source>
        <translation> (geheim)</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>verborgen</translation>
    </message>
    <message>
        <source>shown</source>
        <translation>sichtbar</translation>
    </message>
    <message>
        <source>%1, initiative %2, damage %3</source>
        <translation>%1, Initiative %2, Schaden %3</translation>
    </message>
    <message>
        <source> of %1</source>
        <translation> von %1</translation>
    </message>
    <message>
        <source> 1 round</source>
        <translation> 1 Runde</translation>
    </message>
    <message>
        <source> %1 rounds</source>
        <translation> %1 Runden</translation>
    </message>
    <message>
        <source> secret</source>
        <translation> geheim</translation>
    </message>
    <message>
        <source>, hidden from the players</source>
        <translation>, vor den Spielern verborgen</translation>
    </message>
    <message>
        <source>No units.</source>
        <translation>Keine Einheiten.</translation>
    </message>
    <message>
        <source>No unit acts yet; first: %1.</source>
        <translation>Noch ist niemand am Zug; zuerst: %1.</translation>
    </message>
    <message>
        <source>%1 acts now.</source>
        <translation>%1 ist am Zug.</translation>
    </message>
    <message>
        <source>%1 acts now; next: %2.</source>
        <translation>%1 ist am Zug; danach: %2.</translation>
    </message>
</context>
</TS>
