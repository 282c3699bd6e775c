<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>BattleFile</name>
    <message numerus="yes">
        <source>it holds %n units; a battle has at most %1</source>
        <translation>
            <numerusform>it holds %n unit; a battle has at most %1</numerusform>
            <numerusform>it holds %n units; a battle has at most %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>its log is not a list of at most %n entries</source>
        <translation>
            <numerusform>its log is not a list of at most %n entry</numerusform>
            <numerusform>its log is not a list of at most %n entries</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BattleList</name>
    <message numerus="yes">
        <source>%n units</source>
        <translation>
            <numerusform>%n unit</numerusform>
            <numerusform>%n units</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units selected.</source>
        <translation>
            <numerusform>%n unit selected.</numerusform>
            <numerusform>%n units selected.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChangeSentence</name>
    <message numerus="yes">
        <source>%n units grouped.</source>
        <translation>
            <numerusform>%n unit grouped.</numerusform>
            <numerusform>%n units grouped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units ungrouped.</source>
        <translation>
            <numerusform>%n unit ungrouped.</numerusform>
            <numerusform>%n units ungrouped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changes.</source>
        <translation>
            <numerusform>%n change.</numerusform>
            <numerusform>%n changes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units added.</source>
        <translation>
            <numerusform>%n unit added.</numerusform>
            <numerusform>%n units added.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n units removed.</source>
        <translation>
            <numerusform>%n unit removed.</numerusform>
            <numerusform>%n units removed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConditionsEditor</name>
    <message numerus="yes">
        <source>Conditions - %n units</source>
        <translation>
            <numerusform>Conditions - %n unit</numerusform>
            <numerusform>Conditions - %n units</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message numerus="yes">
        <source>%n units from &quot;%1&quot; were left out: a battle holds at most %2 units.</source>
        <translation>
            <numerusform>%n unit from &quot;%1&quot; was left out: a battle holds at most %2 units.</numerusform>
            <numerusform>%n units from &quot;%1&quot; were left out: a battle holds at most %2 units.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remove %n units?</source>
        <translation>
            <numerusform>Remove %n unit?</numerusform>
            <numerusform>Remove %n units?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UnitSentence</name>
    <message numerus="yes">
        <source> %n rounds</source>
        <translation>
            <numerusform> %n round</numerusform>
            <numerusform> %n rounds</numerusform>
        </translation>
    </message>
</context>
</TS>
