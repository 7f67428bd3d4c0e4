import json
exec(open(__file__.replace('effects.py', 'board.py')).read().split('# ---- looks shared')[0])
def emitter(**kw):
    e={"type":"ParticleEmitter","playOnAwake":True}
    e.update(kw); return e
fade_ring={"clip":clip({"scale":[key(0,0.3),key(0.4,1.5,"OutQuad")],"alpha":[key(0,0.9),key(0.4,0,"InQuad")]})}
# Dust puffing up from the take-off cell, and a ring spreading on the floor.
t=load("JumpStartEff")
t["components"]=[emitter(space="World",direction=[0,1,0],spread=75,radius=0.25,burst=10,lifetime=0.35,lifetimeRandom=0.15,
    speed=1.1,speedRandom=0.4,gravity=2.5,startSize=0.18,endSize=0.04,startColor=[1,1,1,0.9],endColor=[1,1,1,0],sprite="Dot")]
t["children"]=[node("Ring",[{"type":"SpriteRenderer","sprite":"Ring","size":[0.9,0.9],"color":[1,1,1,0.9]},
                            {"type":"Animator","state":"Play","parameters":{},"states":{"Play":fade_ring}}],
                    position=[0,0.03,0],rotation=[90,0,0])]
save("JumpStartEff",t)
# Little sparks where a person is trodden on.
t=load("TreadHandEff")
t["components"]=[emitter(space="World",direction=[0,1,0],spread=90,radius=0.1,burst=7,lifetime=0.3,lifetimeRandom=0.1,
    speed=1.4,speedRandom=0.4,gravity=3,startSize=0.16,endSize=0.03,spin=360,startColor=[1,0.95,0.6,1],endColor=[1,0.8,0.3,0],sprite="Sparkle")]
t["children"]=[]
save("TreadHandEff",t)
# A star rising from every person at home when the level is won, in a
# fountain of golden sparkles.
t=load("TreadStarEff")
t["components"]=[emitter(space="World",direction=[0,1,0],spread=35,radius=0.2,burst=16,lifetime=0.8,lifetimeRandom=0.3,
    speed=2.2,speedRandom=0.6,gravity=3,startSize=0.2,endSize=0.05,spin=240,spinRandom=120,startColor=[1,0.9,0.35,1],endColor=[1,0.75,0.2,0],sprite="Sparkle")]
t["children"]=[node("Star",[{"type":"SpriteRenderer","sprite":"StarFilled","size":[0.55,0.55],"billboard":True,"sortingOrder":2},
    {"type":"Animator","state":"Play","parameters":{},"states":{"Play":{"clip":clip({
        "position":[key(0,[0,0.9,0]),key(0.6,[0,1.6,0],"OutQuad")],
        "scale":[key(0,0),key(0.3,1,"OutBack")],
        "alpha":[key(0,1),key(1.2,1),key(1.8,0,"InQuad")]})}}}],position=[0,0,0])]
save("TreadStarEff",t)
# The win: confetti bursting up from below the board and a big star popping.
t=load("WinEff")
comps=[c for c in t["components"] if c["type"]=="RectTransform"]
t["components"]=comps
kids=[]
for i,(x,col) in enumerate([(-240,[1,0.48,0.35,1]),(0,[1,0.8,0.24,1]),(240,[0.36,0.56,0.95,1]),(-120,[0.3,0.76,0.54,1]),(120,[0.62,0.42,0.85,1])]):
    kids.append(node("Confetti%d"%(i+1),[{"type":"RectTransform","sizeDelta":[10,10]},emitter(space="Canvas",direction=[0,1,0],spread=28,burst=18,
        lifetime=1.8,lifetimeRandom=0.5,speed=1100,speedRandom=250,gravity=1100,startSize=22,endSize=14,spin=300,spinRandom=200,
        startColor=col,endColor=col[:3]+[0],seed=11+i)],position=[x,-420,0],layer=5))
kids.append(node("Star",[{"type":"RectTransform","sizeDelta":[260,260]},{"type":"Image","sprite":"StarFilled","raycastTarget":False,"preserveAspect":True},
    {"type":"Animator","state":"StarShow","parameters":{},"states":{"StarShow":{"clip":clip({
        "scale":[key(0,0),key(0.35,1.15,"OutBack"),key(0.5,1)],"rotation":[key(0,[0,0,-30]),key(0.35,[0,0,0],"OutQuad")],
        "alpha":[key(0,1),key(1.6,1),key(2.0,0)]})}}}],position=[0,120,0],layer=5))
t["children"]=kids
t["layer"]=5
save("WinEff",t)
# The coin that flies to the gold counter, turning as it goes.
t=load("GoldFly")
t["components"]=[c for c in t["components"] if c["type"]=="RectTransform"]+[
    {"type":"Image","sprite":"Coin","raycastTarget":False,"preserveAspect":True},
    {"type":"Animator","state":"Play","parameters":{},"states":{"Play":{"clip":clip({
        "scale":[key(0,[1,1,1]),key(0.25,[0.2,1,1],"InOutSine"),key(0.5,[1,1,1],"InOutSine")]},loop=True)}}}]
t["layer"]=5
save("GoldFly",t)
# The tutorial hand: a billboard above the board, tapping.
t=load("GuideTipHand")
t["components"]=[]
t["children"]=[node("Hand",[{"type":"SpriteRenderer","sprite":"Hand","size":[0.66,0.77],"billboard":True,"sortingOrder":5},
    {"type":"Animator","state":"Tap","parameters":{},"states":{"Tap":{"clip":clip({
        "position":[key(0,[0,0,0]),key(0.25,[0,-0.12,0],"InQuad"),key(0.5,[0,0,0],"OutQuad")],
        "scale":[key(0,1),key(0.25,0.92),key(0.5,1)]},loop=True)}}}],position=[0.1,0.75,-0.35])]
save("GuideTipHand",t)
# The refusal bubble: a speech bubble that pops in over the board.
t=load("TipNode")
t["layer"]=5
t.pop("position",None)
nodeN=t["children"][0]
nodeN["layer"]=5
nodeN["position"]=[0,280,0]
nodeN["components"]=[{"type":"RectTransform","sizeDelta":[440,150]},
    {"type":"Image","sprite":"Bubble","imageType":"Sliced","raycastTarget":False},
    {"type":"Animator","state":"Show","parameters":{},"states":{"Show":{"clip":clip({
        "scale":[key(0,0.4),key(0.22,1,"OutBack")],"position":[key(0,[0,-30,0]),key(0.22,[0,0,0],"OutQuad")]})}}}]
nodeN["children"]=[c for c in nodeN["children"] if c["name"]!="Tail"]
txt=nodeN["children"][0]
nodeN["children"].append(node("Tail",[{"type":"RectTransform","sizeDelta":[48,40]},{"type":"Image","sprite":"BubbleTail","raycastTarget":False}],position=[0,-88,0],layer=5))
txt["layer"]=5
txt["position"]=[0,0,0]
for c in txt["components"]:
    if c["type"]=="RectTransform": c["sizeDelta"]=[400,96]
    if c["type"]=="Text": c.update({"fontSize":32,"color":"#3D4A6B","font":"Default","fontStyle":"Bold"})
save("TipNode",t)
