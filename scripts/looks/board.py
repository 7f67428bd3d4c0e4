import json
D='data/Sources/Prefab/GameElement/'
def load(n): return json.load(open(D+n+'.prefab'))
import re
def dumps(t):
    text=json.dumps(t,indent=2,ensure_ascii=False)
    # Lists of plain values and small key objects on one line, as written by hand.
    text=re.sub(r'\[\s+([^\[\]{}]*?)\s+\]', lambda m: '['+re.sub(r',\s+', ', ', m.group(1))+']', text)
    text=re.sub(r'\{\s+("t": [^{}\[\]]*?(?:\[[^\[\]]*\])?[^{}\[\]]*?)\s+\}', lambda m: '{'+re.sub(r',\n\s+', ', ', m.group(1))+'}', text)
    return text+'\n'
def save(n,t): open(D+n+'.prefab','w').write(dumps(t))
def mesh(shape,size,center=(0,0,0),color=(1,1,1,1),**kw):
    m={"type":"MeshRenderer","shape":shape,"size":list(size),"center":list(center),"color":list(color)}
    m.update(kw); return m
def node(name,comps=None,children=None,**kw):
    n={"name":name}; n.update(kw)
    if comps: n["components"]=comps
    if children: n["children"]=children
    return n
def key(t,v,ease=None):
    k={"t":t,"value":v}
    if ease: k["ease"]=ease
    return k
def clip(tracks,loop=False,length=None):
    c={"loop":loop,"tracks":tracks}
    if length: c["length"]=length
    return c
def replace_comp(t,typ,new):
    t["components"]=[new if c["type"]==typ else c for c in t["components"]]
def set_looks(t,looks,states=None):
    for c in t["components"]:
        if c["type"]=="Animator":
            c["parameterLooks"]=looks
            if states is not None: c["states"]=states
DARK=[0.16,0.18,0.26,1]
# ---- looks shared by the pieces
press={"clip":clip({"position":[key(0,[0,0,0]),key(0.06,[0,-0.07,0],"OutQuad")],
                    "scale":[key(0,1),key(0.06,[1.04,0.9,1.04],"OutQuad")]})}
# A person: crouch before take-off, squash on landing, squashed when trodden,
# a bright bouncing flash as the hint.
crouch={"clip":clip({"scale":[key(0,1),key(0.07,[1.18,0.72,1.18],"OutQuad")]})}
landed={"clip":clip({"scale":[key(0,[1.2,0.75,1.2]),key(0.12,[0.92,1.12,0.92],"OutQuad"),key(0.3,1,"OutBack")]})}
tread={"clip":clip({"scale":[key(0,1),key(0.05,[1.12,0.86,1.12],"OutQuad")]})}
blink={"clip":clip({"position":[key(0,[0,0,0]),key(0.25,[0,0.18,0],"OutQuad"),key(0.5,[0,0,0],"InQuad"),key(0.8,[0,0,0])],
                    "color":[key(0,[1,1,1]),key(0.25,[0.55,0.55,0.55]),key(0.5,[1,1,1]),key(0.8,[1,1,1])]},loop=True)}
eyes=lambda y,z: [node("EyeL",[mesh("Sphere",[0.09,0.11,0.06],color=DARK)],position=[-0.09,y,z]),
                  node("EyeR",[mesh("Sphere",[0.09,0.11,0.06],color=DARK)],position=[0.09,y,z])]
# Three people told apart by shape: round (capsule and ball), square (box
# and cube), pointed (cone and ball).
people={
 "people_1":([mesh("Capsule",[0.46,0.58,0.46],[0,0.29,0],[1.0,0.45,0.35,1])],
             [node("Head",[mesh("Sphere",[0.4,0.4,0.4],color=[1.0,0.8,0.68,1])],children=eyes(0.03,0.18),position=[0,0.64,0])]),
 "people_2":([mesh("RoundedBox",[0.5,0.54,0.5],[0,0.27,0],[0.3,0.5,0.95,1],roundness=0.12)],
             [node("Head",[mesh("RoundedBox",[0.36,0.34,0.36],color=[1.0,0.85,0.72,1],roundness=0.2)],children=eyes(0.02,0.18),position=[0,0.68,0])]),
 "people_3":([mesh("Cone",[0.56,0.62,0.56],[0,0.31,0],[1.0,0.78,0.15,1])],
             [node("Head",[mesh("Sphere",[0.34,0.34,0.34],color=[0.98,0.84,0.7,1])],children=eyes(0.02,0.16),position=[0,0.66,0])]),
}
for n,(body,children) in people.items():
    t=load(n)
    t["components"]=[c for c in t["components"] if c["type"]!="MeshRenderer"]
    t["components"]=body+t["components"]
    t["children"]=children
    set_looks(t,{"Jump":crouch,"JumpOver":landed,"Tread":tread,"Blink":blink})
    save(n,t)
# The obstacle: a dark stone block with a lighter top, a cross cut into it.
t=load("obs1_1")
replace_comp(t,"MeshRenderer",mesh("RoundedBox",[0.9,0.95,0.9],[0,0.475,0],[0.3,0.32,0.4,1],roundness=0.18))
t["children"]=[node("Top",[mesh("RoundedBox",[0.7,0.04,0.7],color=[0.55,0.58,0.66,1],roundness=0.3)],
                    children=[node("Cross1",[mesh("Box",[0.5,0.02,0.1],color=[0.36,0.38,0.45,1])],rotation=[0,45,0],position=[0,0.045,0]),
                              node("Cross2",[mesh("Box",[0.5,0.02,0.1],color=[0.36,0.38,0.45,1])],rotation=[0,-45,0],position=[0,0.045,0])],
                    position=[0,0.95,0])]
set_looks(t,{"Down":press})
save("obs1_1",t)
# The home pad: a ring with a house mark, pressed down under a person.
t=load("floor_home")
replace_comp(t,"MeshRenderer",mesh("Cylinder",[0.84,0.06,0.84],[0,0.03,0],[0.22,0.72,0.5,1]))
t["children"]=[node("Mark",[{"type":"SpriteRenderer","sprite":"HomeMark","size":[0.62,0.62],"color":[1,1,1,0.95]}],
                    position=[0,0.09,0],rotation=[90,0,0])]
set_looks(t,{"Down":{"clip":clip({"position":[key(0,[0,0,0]),key(0.06,[0,-0.04,0],"OutQuad")],
                                   "color":[key(0,[1,1,1]),key(0.06,[0.8,1,0.85])]})}})
save("floor_home",t)
# Friend blocks: a long rounded block over two cells, with a double arrow on
# top along the way it slides.
up={"clip":clip({"position":[key(0,[0,0,0]),key(0.18,[0,0.05,0],"OutBack")]})}
for n,along_z in (("friend1_2",True),("friend2_1",False)):
    t=load(n)
    size=[0.9,0.75,1.9] if along_z else [1.9,0.75,0.9]
    center=[0,0.375,0.5] if along_z else [0.5,0.375,0]
    replace_comp(t,"MeshRenderer",mesh("RoundedBox",size,center,[0.74,0.58,0.98,1],roundness=0.2))
    top=[0,0.8,0.5] if along_z else [0.5,0.8,0]
    t["children"]=[node("Mark",[{"type":"SpriteRenderer","sprite":"BlockMark","size":[0.8,0.8]}],
                        position=top,rotation=[90,0 if along_z else 90,0])]
    set_looks(t,{"Up":up,"Down":press})
    save(n,t)
# The hint's block markers: a see-through ghost of the block where it goes.
for n,along_z in (("friend1_2_tip",True),("friend2_1_tip",False)):
    t=load(n)
    size=[0.94,0.8,1.94] if along_z else [1.94,0.8,0.94]
    center=[0,0.4,0.5] if along_z else [0.5,0.4,0]
    t["components"]=[c for c in t["components"] if c["type"]!="MeshRenderer"]
    t["components"].insert(0,mesh("RoundedBox",size,center,[1,0.9,0.3,0.45],roundness=0.2,lit=False))
    set_looks(t,{"Blink":{"clip":clip({"alpha":[key(0,1),key(0.4,0.3,"InOutSine"),key(0.8,1,"InOutSine")]},loop=True)}})
    save(n,t)
# The hint arrow: lies over the cell, points along local -x (the step's
# direction once the board turns it), and nudges that way.
t=load("tip_node")
arrow=t["children"][0]
arrow["components"]=[{"type":"SpriteRenderer","sprite":"Arrow","size":[0.8,0.8],"billboard":False},
   {"type":"Animator","state":"Tip","parameters":{},
    "states":{"Tip":{"clip":clip({"position":[key(0,[0,0,0]),key(0.35,[-0.22,0,0],"OutQuad"),key(0.7,[0,0,0],"InQuad")]},loop=True)}}}]
arrow["position"]=[0,1.15,0]
arrow["rotation"]=[90,0,90]
save("tip_node",t)
