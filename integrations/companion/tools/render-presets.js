// Draws the module's 15-key page from its preset definitions, as a deck shows it for two states of the
// timer, into the user guide's picture: node tools/render-presets.js [out.png] (rsvg-convert makes the PNG).
// Texts, colours and feedback looks all come from src/; only the sample states are made up here.
import { execFileSync } from 'node:child_process'
import { writeFileSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { COLUMNS, presetDefinitions } from '../src/presets.js'
import { stateTest, variableValues } from '../src/state.js'

const LABEL = 'tickora'
const KEY = 72 // Companion draws a key 72 units wide
const GAP = 10
const SCALE = 1.5

export const SAMPLES = [
	{
		caption: 'stopped, stage 1',
		state: {
			timeText: '05:00',
			remaining: 300,
			phase: '0',
			state: 'stopped',
			stage: 1,
			stageName: 'Opening',
			muted: false,
		},
	},
	{
		caption: 'running, in overtime',
		state: {
			timeText: '01:23',
			remaining: -83,
			phase: '7',
			state: 'running',
			stage: 2,
			stageName: 'Keynote',
			muted: false,
		},
	},
]

const hex = (n) => `#${n.toString(16).padStart(6, '0')}`
const escape = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')

// A preset's look in a state: its style, then the style of every feedback that is on, in order.
export function keyLook(preset, state) {
	const values = variableValues(state)
	const look = { ...preset.style }
	for (const f of preset.feedbacks) if (stateTest(f.feedbackId, state, f.options)) Object.assign(look, f.style)
	const text = look.text.replace(/\$\(([a-z]+):([a-z_]+)\)/g, (_, label, name) =>
		label === LABEL ? String(values[name] ?? '') : '',
	)
	return { ...look, lines: text.split('\\n') }
}

function keySvg(look, x, y) {
	// 'auto' as Companion does it, roughly: the largest size at which the longest line still fits.
	const longest = Math.max(...look.lines.map((l) => l.length), 1)
	const size = look.size === 'auto' ? Math.min(30, Math.floor((KEY - 8) / (longest * 0.68))) : Number(look.size)
	const lineHeight = size * 1.15
	const top = y + KEY / 2 - ((look.lines.length - 1) * lineHeight) / 2
	const lines = look.lines
		.map(
			(line, i) =>
				`<text x="${x + KEY / 2}" y="${top + i * lineHeight}" font-size="${size}" fill="${hex(look.color)}">${escape(line)}</text>`,
		)
		.join('')
	return `<rect x="${x}" y="${y}" width="${KEY}" height="${KEY}" rx="6" fill="${hex(look.bgcolor)}" stroke="#555" stroke-width="1"/>${lines}`
}

export function renderSvg(samples = SAMPLES) {
	const presets = Object.values(presetDefinitions(LABEL))
	const rows = Math.ceil(presets.length / COLUMNS)
	const panelW = COLUMNS * KEY + (COLUMNS + 1) * GAP
	const panelH = rows * KEY + (rows + 1) * GAP + 24
	const width = samples.length * panelW + (samples.length + 1) * GAP
	const height = panelH + 2 * GAP
	let body = ''
	samples.forEach(({ caption, state }, p) => {
		const ox = GAP + p * (panelW + GAP)
		body += `<rect x="${ox}" y="${GAP}" width="${panelW}" height="${panelH - 24}" rx="10" fill="#1b1b1b"/>`
		presets.forEach((preset, i) => {
			const x = ox + GAP + (i % COLUMNS) * (KEY + GAP)
			const y = 2 * GAP + Math.floor(i / COLUMNS) * (KEY + GAP)
			body += keySvg(keyLook(preset, state), x, y)
		})
		body += `<text x="${ox + panelW / 2}" y="${GAP + panelH - 8}" font-size="13" fill="#222">${escape(caption)}</text>`
	})
	return (
		`<svg xmlns="http://www.w3.org/2000/svg" width="${width * SCALE}" height="${height * SCALE}" viewBox="0 0 ${width} ${height}">` +
		`<rect width="100%" height="100%" fill="#ffffff"/>` +
		`<g font-family="DejaVu Sans, WenQuanYi Micro Hei, sans-serif" font-weight="bold" text-anchor="middle" dominant-baseline="central">${body}</g></svg>`
	)
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
	const here = path.dirname(fileURLToPath(import.meta.url))
	const out = process.argv[2] ?? path.resolve(here, '../../../docs/images/companion-presets.png')
	const svg = out.replace(/\.png$/, '.svg')
	writeFileSync(svg, renderSvg())
	if (out.endsWith('.png')) {
		execFileSync('rsvg-convert', ['-o', out, svg])
		execFileSync('rm', ['-f', svg])
	}
	console.log(`wrote ${out}`)
}
