# The settings panel's switches and its language row, on top of what
# screens.py sets: each switch face gets its knob as a node of its own (so a
# flip can slide it), the rows move closer to make room for a fourth, and
# the language row offers English and 中文 side by side, the chosen one on a
# sliding pill. Run from the project root after screens.py:
# python3 scripts/looks/settings.py
import json, os
exec(open(os.path.join(os.path.dirname(__file__), 'screens.py')).read().split('# ---- loading')[0])

t = gload('VandrelGameSettingGUI')
rows = (('SoundBtn', 252), ('MusicBtn', 134), ('VibrationBtn', 16), ('LanguageBtn', -102))
for name in ('SoundBtn', 'MusicBtn', 'VibrationBtn'):
    b = at(t, 'Setting/' + name)
    for state, x in (('On', 28), ('Off', -28)):
        add(at(b, state), ui('Knob', 'ToggleKnob', (44, 44), (x, 0)))

# The language row: built like the switch rows, its label and icon, and a
# two-way choice where the switch would be.
def label(name, text_id, pos, size, font_size, color=INK, align='MiddleCenter'):
    return {'name': name, 'layer': 5, 'position': list(pos) + [0],
            'components': [{'type': 'RectTransform', 'sizeDelta': list(size)},
                           {'type': 'MyText', 'textID': text_id, 'fontSize': font_size, 'alignment': align,
                            'color': color, 'raycastTarget': False, 'font': 'Default', 'fontStyle': 'Bold'}]}
sound = at(t, 'Setting/SoundBtn')
lang = {'name': 'LanguageBtn', 'layer': 5, 'position': [0, 0, 0],
        'components': json.loads(json.dumps(sound['components'])), 'children': []}
lang['children'].append(label('Label', 'LanguageText', (-20, 0), (260, 60), 32, INK, 'MiddleLeft'))
lang['children'].append(ui('Icon', 'IconLanguage', (56, 56), (-210, 0)))
choice = {'name': 'Choice', 'layer': 5, 'position': [140, 0, 0],
          'components': [{'type': 'RectTransform', 'sizeDelta': [184, 64]},
                         {'type': 'Image', 'sprite': 'ChoiceTrack', 'color': '#FFFFFF', 'raycastTarget': False}],
          'children': [ui('Pick', 'ChoicePick', (88, 48), (-44, 0), preserveAspect=False),
                       label('English', 'LanguageEnglish', (-44, 0), (88, 48), 20),
                       label('Chinese', 'LanguageChinese', (44, 0), (88, 48), 24)]}
lang['children'].append(choice)
add(at(t, 'Setting'), lang)
for name, y in rows:
    at(t, 'Setting/' + name)['position'] = [0, y, 0]
at(t, 'Btn/ShareBtn')['position'] = [-130, -245, 0]
at(t, 'Btn/CommentBtn')['position'] = [130, -245, 0]
gsave('VandrelGameSettingGUI', t)
