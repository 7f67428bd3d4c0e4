# The screens' look: sprites, colours and fonts set on the screen templates
# in place. Node names, paths and the screens' own script fields stay as
# they are; only looks change, and small decoration nodes (icons, a panel
# behind a group) are added. Run from the project root: python3 scripts/looks/screens.py
import json, re, os
exec(open(os.path.join(os.path.dirname(__file__), 'board.py')).read().split('# ---- looks shared')[0])
G = 'data/Sources/Prefab/GUI/'
def gload(n): return json.load(open(G + n + '.prefab'))
def gsave(n, t): open(G + n + '.prefab', 'w').write(dumps(t))

INK = '#3D4A6B'      # dark text on light panels
SOFT = '#7A86A3'     # captions
GOLD = '#E89A17'
def at(t, path):
    n = t
    for name in path.split('/'):
        n = next(c for c in n.get('children', []) if c['name'] == name)
    return n
def comp(n, typ):
    return next((c for c in n.get('components', []) if c['type'] == typ), None)
def image(n, sprite=None, color='#FFFFFF', sliced=False, **kw):
    c = comp(n, 'Image')
    if sprite: c['sprite'] = sprite
    c['color'] = color
    if sliced: c['imageType'] = 'Sliced'
    c.update(kw)
def text(n, color=INK, size=None, style='Bold'):
    c = comp(n, 'MyText') or comp(n, 'Text')
    c['color'] = color
    c['font'] = 'Default'
    c['fontStyle'] = style
    if size: c['fontSize'] = size
def ui(name, sprite, size, pos, color='#FFFFFF', **kw):
    img = {'type': 'Image', 'sprite': sprite, 'color': color, 'raycastTarget': False, 'preserveAspect': True}
    img.update(kw)
    return {'name': name, 'layer': 5, 'position': list(pos) + [0],
            'components': [{'type': 'RectTransform', 'sizeDelta': list(size)}, img]}
def add(n, child, first=False):
    kids = n.setdefault('children', [])
    kids[:] = [k for k in kids if k['name'] != child['name']]
    kids.insert(0, child) if first else kids.append(child)
def box(n, title_size=24, value_size=44, icon=None):
    """An info box: a white rounded bar, caption above the value."""
    image(n, 'Bar', '#FFFFFFE6', sliced=True)
    text(at(n, 'Title'), SOFT, title_size)
    text(at(n, 'Text'), INK, value_size)
    if icon: add(n, ui('Icon', icon, (44, 44), (-82, -16)))
def button(n, sprite='ButtonWhite', ink=INK, icon=None, label_size=None, label='Text', stacked=False):
    image(n, sprite, sliced=True)
    lab = at(n, label) if label else None
    if lab: text(lab, ink, label_size)
    if icon and stacked:
        # A tab-bar button: the icon above a small label.
        add(n, ui('Icon', icon, (46, 46), (0, 14)))
        lab['position'] = [0, -26, 0]
        comp(lab, 'RectTransform')['sizeDelta'] = [comp(n, 'RectTransform')['sizeDelta'][0] - 8, 34]
    elif icon:
        w = comp(n, 'RectTransform')['sizeDelta'][0]
        add(n, ui('Icon', icon, (52, 52), (-w / 2 + 40, 0)))
        if lab:
            lab['position'] = [24, lab.get('position', [0, 0, 0])[1], 0]
            comp(lab, 'RectTransform')['sizeDelta'][0] = w - 60
def not_ready(n):
    image(at(n, 'NotReady'), 'Button', '#22304AB8', sliced=True)
    text(at(n, 'NotReady/Text'), '#FFFFFF', 24)
star_show = {'clip': clip({'scale': [key(0, 0), key(0.22, 1.35, 'OutBack'), key(0.4, 1, 'OutQuad')],
                           'rotation': [key(0, [0, 0, -40]), key(0.3, [0, 0, 0], 'OutQuad')]})}
# The hint button breathes while a hint is on offer.
tip_on = {'clip': clip({'scale': [key(0, 1), key(0.35, 1.12, 'InOutSine'), key(0.7, 1, 'InOutSine')]}, loop=True)}

# ---- loading
t = gload('LoadingGUI')
image(at(t, 'BG'), 'Veil', '#FFFFFF')
text(at(t, 'Text'), '#FFFFFF', 44)
text(at(t, 'FailText'), '#FFE0DA', 30)
add(t, ui('Logo', 'Logo', (360, 120), (0, 160)))
gsave('LoadingGUI', t)

# ---- start
t = gload('VandrelStartGUI')
image(at(t, 'BG'), 'Veil', '#FFFFFFD8')
text(at(t, 'Title'), '#FFFFFF', 104)
at(t, 'Title')['position'] = [0, 440, 0]
t['children'] = [k for k in t['children'] if k['name'] != 'Logo']
t['children'].insert(t['children'].index(at(t, 'Title')) + 1, ui('Logo', 'Logo', (360, 120), (0, 305)))
box(at(t, 'Info/Level'))
box(at(t, 'Info/Gold'), icon='Coin')
button(at(t, 'Btn/StartBtn'), 'Button', '#FFFFFF', label_size=44)
button(at(t, 'Btn/SettingBtn'), icon='IconSettings', label_size=32)
gsave('VandrelStartGUI', t)

# ---- game
t = gload('VandrelGameGUI')
for name in ('Level', 'MoveStep'): box(at(t, 'Info/' + name))
box(at(t, 'Info/Gold'), icon='Coin')
for i in range(5):
    slot = at(t, 'Info/Star/Slot%d' % i)
    image(slot, 'StarEmpty', '#FFFFFF', preserveAspect=True)
    star = at(slot, 'Star')
    image(star, 'StarFilled', '#FFFFFF', preserveAspect=True)
    anim = comp(star, 'Animator')
    anim['states'] = {'StarShow': star_show}
for name, icon in (('SettingBtn', 'IconSettings'), ('RestartBtn', 'IconRestart'), ('RevokeBtn', 'IconUndo'), ('QuitBtn', 'IconHome')):
    button(at(t, 'Btn/' + name), icon=icon, label_size=22, stacked=True)
tip = at(t, 'TipPanel/TipBtn')
button(tip, 'ButtonGold', '#FFFFFF', icon='IconHint', label_size=26)
comp(tip, 'Animator')['parameterLooks'] = {'Tip': tip_on}
panel = at(t, 'TipPanel/ChooseTipPanel')
image(panel, None, '#12243ACC')
image(at(panel, 'Box'), 'Panel', '#FFFFFF', sliced=True)
comp(at(panel, 'Box'), 'RectTransform')['sizeDelta'] = [580, 640]
at(panel, 'Box')['position'] = [0, 0, 0]
text(at(panel, 'Box/Title'), INK, 42)
text(at(panel, 'Box/Desc'), SOFT, 28, 'Normal')
g = at(panel, 'GoldTipBtn')
button(g, 'ButtonGold', '#FFFFFF', label='Label', label_size=30)
text(at(g, 'Text'), '#FFFFFF', 30)
add(g, ui('Icon', 'Coin', (48, 48), (-70, -28)))
for name in ('TipADBtn', 'SkipADBtn'):
    b = at(panel, name)
    button(b, 'Button', '#FFFFFF', icon='IconAd', label='Label', label_size=24)
    at(b, 'Label')['position'] = [24, 0, 0]
    comp(at(b, 'Label'), 'RectTransform')['sizeDelta'][1] = 80
    not_ready(b)
gsave('VandrelGameGUI', t)

# ---- level complete
t = gload('VandrelGameOverGUI')
image(at(t, 'BG'), None, '#12243AC0')
add(t, ui('Panel', 'Panel', (600, 470), (0, 215), preserveAspect=False, imageType='Sliced'), first=False)
kids = t['children']
kids.insert(1, kids.pop())  # behind the title and the reward
text(at(t, 'Title'), GOLD, 60)
at(t, 'Title')['position'] = [0, 360, 0]
box(at(t, 'Info/Gold'), icon='Coin')
reward = at(t, 'Info/AddGold')
image(reward, 'Bar', '#FFF3D6', sliced=True)
text(at(reward, 'Title'), SOFT, 30)
text(at(reward, 'Text'), GOLD, 60)
add(reward, ui('Icon', 'Coin', (64, 64), (-100, -20)))
add(reward, ui('StarL', 'StarFilled', (70, 70), (-210, 120)))
add(reward, ui('StarM', 'StarFilled', (96, 96), (0, 150)))
add(reward, ui('StarR', 'StarFilled', (70, 70), (210, 120)))
button(at(t, 'Btn/NextBtn'), 'Button', '#FFFFFF', label_size=36)
ad = at(t, 'Btn/ADBtn')
button(ad, 'ButtonGold', '#FFFFFF', icon='IconAd', label='Label', label_size=24)
text(at(ad, 'Text'), '#FFFFFF', 32)
not_ready(ad)
gsave('VandrelGameOverGUI', t)

# ---- settings
t = gload('VandrelGameSettingGUI')
image(at(t, 'BG'), None, '#12243AC8')
add(t, ui('Panel', 'Panel', (600, 940), (0, 0), preserveAspect=False, imageType='Sliced'))
kids = t['children']
kids.insert(1, kids.pop())
text(at(t, 'Title'), INK, 52)
for name, icon in (('SoundBtn', 'IconSound'), ('MusicBtn', 'IconMusic'), ('VibrationBtn', 'IconVibration')):
    b = at(t, 'Setting/' + name)
    image(b, 'ButtonWhite', sliced=True)
    text(at(b, 'Label'), INK, 32)
    at(b, 'Label')['position'] = [-20, 0, 0]
    for state in ('On', 'Off'):
        s = at(b, state)
        image(s, 'Toggle' + state, '#FFFFFF')
        at(s, 'Text')['position'] = [-24 if state == 'On' else 24, 0, 0]
        comp(at(s, 'Text'), 'RectTransform')['sizeDelta'] = [60, 60]
        text(at(s, 'Text'), '#FFFFFF', 26)
        # The icon beside the label shows the state too, by its shape.
        add(s, ui('Icon', icon + state, (56, 56), (-370, 0)))
for name in ('ShareBtn', 'CommentBtn'): button(at(t, 'Btn/' + name), label_size=28)
button(at(t, 'Btn/BackBtn'), 'Button', '#FFFFFF', label_size=34)
gsave('VandrelGameSettingGUI', t)

# ---- tutorial
t = gload('VandrelGuideGUI')
p = at(t, 'Panel')
image(p, 'Panel', '#FFFFFFEE', sliced=True)
text(at(p, 'Text'), INK, 30)
text(at(p, 'HomeText'), '#D9731A', 30)
gsave('VandrelGuideGUI', t)

# ---- developer panel: the same buttons and fonts, a dark panel
t = gload('GMGUI')
def dev(n):
    if comp(n, 'Button') and comp(n, 'Image'): image(n, 'Button', '#FFFFFF', sliced=True)
    if comp(n, 'InputField') and comp(n, 'Image'): image(n, 'ButtonWhite', '#FFFFFF', sliced=True)
    for c in n.get('components', []):
        if c['type'] == 'Text': c['font'] = 'Default'
    for k in n.get('children', []): dev(k)
dev(t)
image(at(t, 'GmPanel'), 'Panel', '#22304AF0', sliced=True)
gsave('GMGUI', t)
